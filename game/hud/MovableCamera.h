#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Valdrenn {

// The battle camera's drag: it starts with the left edge of the view at world x 0 and follows the first finger
// along the lane, three times as far as the finger moved in world units, within the arena's edges (the right
// edge of the view may go 3.1 units beyond the bot's tower). It glides to its target on scaled time.
class MovableCamera final : public Engine::Behaviour {
 public:
  static constexpr float DRAG_FACTOR = 3;
  static constexpr float BEYOND_BOT_TOWER = 3.1f;

  // Set by the template / scene builder.
  float _speed = 3;  // how fast the gap to the target closes, per second

  float targetPos() const { return _targetPos; }
  float halfScreenWidth() const { return _halfScreenWidth; }
  float rightEdge() const { return _rightEdge; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // `x` limited to the camera's range; an arena narrower than the view keeps its left edge in sight.
  float Limited(float x) const;
  Engine::Vector3 WorldPoint(Engine::Vector2 screenPosition) const;

  Engine::Vector2 _startPos;
  Engine::Camera* _mainCamera = nullptr;
  float _targetPos = 0;
  float _halfScreenWidth = 0;
  float _rightEdge = 0;
};

}  // namespace Valdrenn
