#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Valdrenn::Levels {

// The frame-rate label: each frame shows 1 / (real seconds since the previous frame), rounded.
class fps final : public Engine::Behaviour {
 public:
  // Set by the template / scene builder.
  Engine::Text* fps_text = nullptr;

  float lastFrameTime = 0;  // real seconds since start-up at the previous frame

 protected:
  void Update() override;
};

}  // namespace Valdrenn::Levels
