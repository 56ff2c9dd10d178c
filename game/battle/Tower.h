#pragma once
#include "game/units/fighters/DamageableObject.h"

namespace Valdrenn::Gameplay::Towers {

// A side's tower: what the battle is about. Its death ends the battle in the frame of the killing blow, won for
// the player when it is the bot's tower, lost when it is the player's own. Stuns do not affect it. A hit that it
// survives is heard, at most once every HIT_SOUND_GAP seconds of game time: a siege thuds, it does not rattle.
class Tower final : public DamageableObject {
 public:
  static constexpr float HIT_SOUND_GAP = 0.25f;

  // Set by the template / scene builder.
  bool isEnemy = false;        // true on the bot's tower
  Engine::AudioClip hitSound;  // an empty name plays nothing

 protected:
  void Awake() override;
  Engine::Routine Dying() override;

 private:
  void PlayHitSound();

  float _hitSoundAt = -HIT_SOUND_GAP;  // game time of the last hit heard
};

}  // namespace Valdrenn::Gameplay::Towers
