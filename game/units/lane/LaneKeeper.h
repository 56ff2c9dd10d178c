#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Rigidbody2D;
}

namespace Valdrenn::Gameplay::Units {

// Keeps a fighter's body inside the lane (the match controller's band of heights, and the arena with a margin
// behind each tower): pushes, crowds and long frames move bodies, but none leaves the lane. A body held at an
// edge loses the part of its velocity that points out. It runs first in the frame, right after physics, so every
// decision of the frame sees the fighter on the lane, and again after the frame's updates and whenever the fighter
// is shown, since either may place it (a minion summoned at a point beside its summoner).
class LaneKeeper final : public Engine::Behaviour {
 public:
  int ExecutionOrder() const override { return -1000; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Keep();

  Engine::Rigidbody2D* _rigidbody = nullptr;
};

}  // namespace Valdrenn::Gameplay::Units
