#pragma once
#include <vector>

#include "engine/check/Check.h"
#include "engine/core/Vector.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. Positions are screen pixels with the origin at the bottom-left
// corner and y pointing up (see `Screen`).
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// The touches of the frame and what was injected since, owned by the runtime that steps them.
struct InputState {
  enum class Injected { Press, Move, Release, Cancel };
  struct Injection {
    Injected kind;
    int fingerId;
    Vector2 position;
  };
  std::vector<Touch> touches;
  std::vector<Injection> pending;
};

// Touches of the current frame, with phases. The front end (or a test) injects presses, moves and releases as
// they happen; `BeginFrame` turns them into this frame's touches, one phase per finger per frame. What cannot
// take effect this frame waits for the next one, so a press and release injected together still give a frame
// with `Began` and then one with `Ended`. Ended and cancelled touches are gone the frame after.
// Reads and feeds the state of the runtime that is running.
class Input {
 public:
  static int touchCount() { return static_cast<int>(State().touches.size()); }
  // Touches in the order their fingers went down; throws std::out_of_range for a bad index.
  static const Touch& GetTouch(int index) { return State().touches.at(static_cast<std::size_t>(index)); }

  // A press of a finger already down only moves it; moves, releases and cancels of a finger that is not down
  // are ignored.
  static void PressTouch(int fingerId, Vector2 screenPosition);
  static void MoveTouch(int fingerId, Vector2 screenPosition);
  static void ReleaseTouch(int fingerId, Vector2 screenPosition);
  static void CancelTouch(int fingerId);

  // Frame step 1: turns what was injected since the last frame into this frame's touches.
  static void BeginFrame();
  // Forgets every touch and everything injected.
  static void Reset();
  // Engine side, for the runtime: its state becomes the one read and fed, until `Detach`.
  static void Attach(InputState& state) { _state = &state; }
  static void Detach() { _state = nullptr; }

 private:
  using Injected = InputState::Injected;
  using Injection = InputState::Injection;
  static InputState& State() {
    Require(_state != nullptr, "Input read or fed with no engine Runtime running; make the Runtime first");
    return *_state;
  }
  static Touch* Find(int fingerId);
  static void MoveTo(Touch& touch, Vector2 position);

  static inline InputState* _state = nullptr;
};

}  // namespace Engine
