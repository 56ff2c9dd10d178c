#include "game/hud/Fps.h"

#include <string>

#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace Valdrenn::Levels {

void fps::Update() {
  const float now = Engine::Time::realtimeSinceStartup();
  const float elapsed = now - lastFrameTime;
  // Two frames at the same instant have no rate to show: the label keeps the last one.
  if (elapsed > 0) fps_text->text = std::to_string(Engine::RoundHalfToEven(1 / elapsed));
  lastFrameTime = now;
}

}  // namespace Valdrenn::Levels
