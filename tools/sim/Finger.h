#pragma once
#include "engine/core/Vector.h"

namespace Valdrenn::Sim {

// The autopilot's one finger on the screen, doing one gesture at a time as a hand would: a tap (down, then up the
// next frame) or a swipe (down, moved the next frame, up the frame after). Positions are screen pixels.
class Finger {
 public:
  // Starts a gesture unless one is under way; false when busy.
  bool Tap(Engine::Vector2 at);
  bool Swipe(Engine::Vector2 from, Engine::Vector2 to);
  // Before each frame: the gesture's next step.
  void Step();
  bool busy() const { return _stage != Stage::Idle; }

 private:
  enum class Stage { Idle, Down, Moving, Up };

  static constexpr int FINGER_ID = 0;

  Stage _stage = Stage::Idle;
  Engine::Vector2 _from;
  Engine::Vector2 _to;
};

}  // namespace Valdrenn::Sim
