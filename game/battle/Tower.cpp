/*
 * Turns a tower's death into the battle's result, with no wait before the level manager is told.
 */
#include "game/battle/Tower.h"

#include "game/battle/LevelManager.h"

namespace Valdrenn::Gameplay::Towers {

Engine::Routine Tower::Dying() {
  if (isEnemy) {
    Levels::LevelManager::Instance->Complete();
  } else {
    Levels::LevelManager::Instance->Defeat();
  }
  co_return;
}

}  // namespace Valdrenn::Gameplay::Towers
