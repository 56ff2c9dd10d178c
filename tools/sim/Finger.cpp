/*
 * Feeds one gesture into the input as a small state machine: Tap and Swipe only store the end
 * points, and each Step then sends at most one touch event.
 */
#include "tools/sim/Finger.h"

#include "engine/input/Input.h"

namespace Valdrenn::Sim {

bool Finger::Tap(Engine::Vector2 at) { return Swipe(at, at); }

bool Finger::Swipe(Engine::Vector2 from, Engine::Vector2 to) {
  if (busy()) return false;
  _from = from;
  _to = to;
  _stage = Stage::Down;
  return true;
}

void Finger::Step() {
  switch (_stage) {
    case Stage::Idle:
      return;
    case Stage::Down:
      Engine::Input::PressTouch(FINGER_ID, _from);
      // Equal ends mark a tap, which skips the move.
      _stage = _from == _to ? Stage::Up : Stage::Moving;
      return;
    case Stage::Moving:
      Engine::Input::MoveTouch(FINGER_ID, _to);
      _stage = Stage::Up;
      return;
    case Stage::Up:
      Engine::Input::ReleaseTouch(FINGER_ID, _to);
      _stage = Stage::Idle;
      return;
  }
}

}  // namespace Valdrenn::Sim
