#pragma once
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Vector.h"
#include "game/battle/LevelManager.h"

namespace Valdrenn::Gameplay::Towers {

class Army;

// The battle's own content (content/battle.json) besides the fighters: the two towers, the cannon, the arena's
// variants, the mana-bubble template and the sounds of the match controller and the armies. The battle scene is
// built from it.
struct BattleContent {
  Levels::Sprite playerTower;  // drawn on the player's army object, facing +x
  Levels::Sprite enemyTower;   // drawn on the bot's army object
  Engine::Vector3 towerHealthBarOffset;
  float towerHealthBarWidth = 2;
  Engine::AudioClip towerHitSound;
  Engine::AudioClip towerDeathSound;

  Engine::TemplatePtr playerCannon;  // a whole cannon: look, body, mover, attacker, animator, brain
  Engine::TemplatePtr enemyCannon;
  Engine::Vector3 cannonStartPosition;  // relative to the army, for the player's side (mirrored for the bot)
  Engine::Vector3 cannonEndPosition;
  Engine::Vector3 spawnPointOffset;
  Levels::LevelManager::Lane lane;  // where the spawn point object starts; the army places it before play

  std::vector<Levels::Sprite> foregroundVariants;  // one per arena variant, in the same order
  std::vector<Levels::Sprite> backgroundVariants;
  Levels::Sprite ground;

  Engine::TemplatePtr manaBubble;

  Engine::AudioClip completeSound;
  Engine::AudioClip defeatSound;
  float resultSoundDelay = 0;  // real seconds from a tower's fall to the result's sound, so the fall is heard
  Engine::AudioClip towerModeSound;
  Engine::AudioClip defenseModeSound;
  Engine::AudioClip attackModeSound;

  // Gives an army's scene object its tower: the look, the health bar and the Tower component. Call it before
  // adding the army component, inside the scene's build.
  void DressTower(Engine::GameObject& armyObject, bool isEnemy) const;
  // The army's editor values from this content: mode sounds (the player's army plays them) and the cannon's two
  // positions (mirrored on the bot's side).
  void DressArmy(Army& army, bool isEnemy) const;
};

// Reads battle.json from the content folder; a missing or damaged file throws Content::ContentError naming
// the member.
BattleContent LoadBattleContent();
BattleContent LoadBattleContent(const std::filesystem::path& file);

}  // namespace Valdrenn::Gameplay::Towers
