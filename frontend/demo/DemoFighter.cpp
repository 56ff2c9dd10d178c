/*
 * Derives a fighter's place and animation from game time alone in each update, so there is no
 * phase to store and fighters with the same cycle stay in step. The animator plays the state that
 * `Show` sets and reports "Hit" events, which `Start` turns into sparks and sound.
 */
#include "frontend/demo/DemoFighter.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEffect.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace Frontend::Demo {

void DemoFighter::Start() {
  GetComponent<Engine::Animator>()->onAnimationEvent.AddListener(
      [this](const std::string& name) {
        if (name != "Hit") return;
        if (auto* burst = GetComponent<Engine::ParticleEffect>()) burst->Play();
        if (Engine::AudioSource* source = sounds.Get(); source && Engine::AudioClips::Contains("sword_hit")) {
          source->PlayOneShot(Engine::AudioClips::Get("sword_hit"), 0.4f);
        }
      },
      Guard());
}

void DemoFighter::Update() {
  // At 20 s, t is 4: the walk share is capped at 1, so the fighter stands at `stopX`, and 4 is
  // below 6.5, so it strikes.
  const float t = std::fmod(Engine::Time::time(), CYCLE_SECONDS);
  const float walked = std::min(t / WALK_SECONDS, 1.0f);
  Engine::Vector3 position = transform().position();
  position.x = startX + (stopX - startX) * walked;
  transform().SetPosition(position);
  if (t < WALK_SECONDS) return Show(Walk);
  if (t < WALK_SECONDS + STRIKE_SECONDS) return Show(Attack);
  Show(loser ? Death : Idle);
}

void DemoFighter::Show(State state) {
  // The animator is told of changes alone; `_shown` starts at -1, which is no state, so the first
  // call gets through.
  if (state == _shown) return;
  _shown = state;
  GetComponent<Engine::Animator>()->SetInteger("State", state);
}

}  // namespace Frontend::Demo
