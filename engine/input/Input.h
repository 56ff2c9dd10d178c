#pragma once
#include <vector>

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

// Touches of the current frame, with phases. The front end (or a test) injects presses, moves and releases as
// they happen; `BeginFrame` turns them into this frame's touches, one phase per finger per frame. What cannot
// take effect this frame waits for the next one, so a press and release injected together still give a frame
// with `Began` and then one with `Ended`. Ended and cancelled touches are gone the frame after.
class Input {
 public:
  static int touchCount() { return static_cast<int>(_touches.size()); }
  // Touches in the order their fingers went down; throws std::out_of_range for a bad index.
  static const Touch& GetTouch(int index) { return _touches.at(static_cast<std::size_t>(index)); }

  // A press of a finger already down only moves it; moves, releases and cancels of a finger that is not down
  // are ignored.
  static void PressTouch(int fingerId, Vector2 screenPosition);
  static void MoveTouch(int fingerId, Vector2 screenPosition);
  static void ReleaseTouch(int fingerId, Vector2 screenPosition);
  static void CancelTouch(int fingerId);

  // Frame step 1: turns what was injected since the last frame into this frame's touches.
  static void BeginFrame();
  // Forgets every touch and everything injected (a new run).
  static void Reset();

 private:
  enum class Injected { Press, Move, Release, Cancel };
  struct Injection {
    Injected kind;
    int fingerId;
    Vector2 position;
  };
  static Touch* Find(int fingerId);
  static void MoveTo(Touch& touch, Vector2 position);

  static inline std::vector<Touch> _touches;
  static inline std::vector<Injection> _pending;
};

}  // namespace Engine
