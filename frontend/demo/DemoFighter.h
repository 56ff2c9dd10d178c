#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Frontend::Demo {

// A fighter of the demo on a loop of CYCLE_SECONDS of game time: walks from `startX` to `stopX`, strikes there,
// then either falls (a `loser`) or stands, and starts over. Each blow bursts its particle effect and plays a hit.
class DemoFighter : public Engine::Behaviour {
 public:
  static constexpr float CYCLE_SECONDS = 8, WALK_SECONDS = 3, STRIKE_SECONDS = 3.5f;
  enum State { Idle = 0, Walk = 1, Attack = 2, Death = 3 };

  float startX = 0, stopX = 0;
  bool loser = false;
  Engine::Ref<Engine::AudioSource> sounds;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(State state);
  int _shown = -1;
};

}  // namespace Frontend::Demo
