/*
 * Queues injected finger events and turns them, once a frame, into that frame's touches. The four
 * injectors only append to the pending list; `BeginFrame` drops finished touches, makes the rest
 * stationary and replays the queue in order. What comes for a finger after its phase is settled
 * goes back into the queue.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace Engine {

void Input::PressTouch(int fingerId, Vector2 screenPosition) {
  State().pending.push_back({Injected::Press, fingerId, screenPosition});
}

void Input::MoveTouch(int fingerId, Vector2 screenPosition) {
  State().pending.push_back({Injected::Move, fingerId, screenPosition});
}

void Input::ReleaseTouch(int fingerId, Vector2 screenPosition) {
  State().pending.push_back({Injected::Release, fingerId, screenPosition});
}

void Input::CancelTouch(int fingerId) { State().pending.push_back({Injected::Cancel, fingerId, {}}); }

Touch* Input::Find(int fingerId) {
  std::vector<Touch>& touches = State().touches;
  auto it = std::find_if(touches.begin(), touches.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches.end() ? nullptr : &*it;
}

void Input::MoveTo(Touch& touch, Vector2 position) {
  if (position == touch.position) return;
  // Adds up over a frame: moves from 10 to 17 and on to 22 leave 7 + 5 = 12.
  touch.deltaPosition += position - touch.position;
  touch.position = position;
  touch.phase = TouchPhase::Moved;
}

void Input::BeginFrame() {
  InputState& state = State();
  // Must come before the phases are reset, or ended touches would turn stationary and stay.
  std::erase_if(state.touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  // A finger that began, ended or was cancelled this frame has its phase; its later injections wait a frame.
  std::vector<int> settled;
  std::vector<Injection> later;
  for (const Injection& injection : std::exchange(state.pending, {})) {
    // Press, release and press of one finger queued together take three frames: Began, Ended,
    // Began.
    if (std::find(settled.begin(), settled.end(), injection.fingerId) != settled.end()) {
      later.push_back(injection);
      continue;
    }
    // Looked up anew for each injection, as the `push_back` below may move the touches in memory.
    Touch* touch = Find(injection.fingerId);
    if (!touch && injection.kind != Injected::Press) continue;
    switch (injection.kind) {
      case Injected::Press:
        if (touch) {
          MoveTo(*touch, injection.position);
        } else {
          state.touches.push_back(Touch{injection.fingerId, injection.position, {}, TouchPhase::Began});
          settled.push_back(injection.fingerId);
        }
        break;
      case Injected::Move:
        MoveTo(*touch, injection.position);
        break;
      case Injected::Release:
        // Moves first: `MoveTo` sets Moved and would overwrite Ended.
        MoveTo(*touch, injection.position);
        touch->phase = TouchPhase::Ended;
        settled.push_back(injection.fingerId);
        break;
      case Injected::Cancel:
        touch->phase = TouchPhase::Canceled;
        settled.push_back(injection.fingerId);
        break;
    }
  }
  state.pending = std::move(later);
}

void Input::Reset() { State() = InputState{}; }

}  // namespace Engine
