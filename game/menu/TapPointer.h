#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace Valdrenn::Menu {

// The arrow that shows a new player where to tap: it swings gently up from where it was placed and back, in real
// time, so the eye finds it.
class TapPointer : public Engine::Behaviour {
 public:
  float height = 18;  // canvas units above its place at the top of the swing
  float periodSeconds = 0.9f;

  // The place it swings from (its anchored position at rest), and moving it.
  Engine::Vector2 place() const { return _place; }
  void MoveTo(Engine::Vector2 place);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float _seconds = 0;
  Engine::Vector2 _place;
};

}  // namespace Valdrenn::Menu
