/*
 * Each call starts its own coroutine, so calls closer together than the delay are timed
 * separately.
 */
#include "game/units/abilities/OnceSpawner.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void OnceSpawner::Spawn() { StartCoroutine(SpawningTimer()); }

Engine::Routine OnceSpawner::SpawningTimer() {
  co_await Engine::WaitForSeconds(_startDelay);
  Spawning();
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
