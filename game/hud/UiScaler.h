#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Transform;
}  // namespace Engine

namespace Valdrenn::Gameplay {

// Keeps a world-space element under a fighter (a label, a bar) reading left to right: the fighters turn by
// mirroring their x scale, and this element mirrors itself back.
class UiScaler final : public Engine::Behaviour {
 public:
  // Set by the template / scene builder.
  Engine::Ref<Engine::Transform> _target;  // the object whose facing is followed

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float _startScale = 1;
};

}  // namespace Valdrenn::Gameplay
