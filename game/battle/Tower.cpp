/*
 * Plays a tower's hit sound at a limited rate and turns the tower's death into the end of the
 * battle.
 */
#include "game/battle/Tower.h"

#include "engine/time/Time.h"
#include "game/battle/LevelManager.h"
#include "game/units/fighters/EffectSound.h"

namespace Valdrenn::Gameplay::Towers {

void Tower::Awake() {
  onHit.AddListener([this] { PlayHitSound(); }, Guard());
}

void Tower::PlayHitSound() {
  // Hits at 10.0, 10.1 and 10.3 s are heard at 10.0 and 10.3.
  if (!IsAlive() || Engine::Time::time() < _hitSoundAt + HIT_SOUND_GAP) return;  // the killing blow: the fall
  _hitSoundAt = Engine::Time::time();
  PlayEffectSound(hitSound, transform().position());
}

Engine::Routine Tower::Dying() {
  if (isEnemy) {
    Levels::LevelManager::Instance->Complete();
  } else {
    Levels::LevelManager::Instance->Defeat();
  }
  co_return;
}

}  // namespace Valdrenn::Gameplay::Towers
