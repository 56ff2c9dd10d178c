/*
 * Reads the look, sounds and measures of a battle from battle.json and puts them on the scene's
 * objects. LoadBattleContent describes both sides from the same entries: the player's as written,
 * the enemy's in its own colour and mirrored in x. DressTower and DressArmy then copy the values
 * for one side onto its army object. DressTower has to come before the army's Awake, which fetches
 * the Tower component, and DressArmy before its Start, which passes the cannon positions on.
 */
#include "game/battle/BattleContent.h"

#include "engine/render/ShapeRenderer.h"
#include "game/battle/Army.h"
#include "game/battle/CannonTemplate.h"
#include "game/battle/Tower.h"
#include "game/content/ContentFolder.h"
#include "game/content/ContentReader.h"
#include "game/units/fighters/HealthBar.h"
#include "game/units/fighters/HealthBarWidget.h"
#include "game/units/templates/ShapeContent.h"
#include "game/units/fighters/SideMark.h"
#include "game/units/templates/UnitTemplates.h"

namespace Valdrenn::Gameplay::Towers {

namespace {

using Content::ContentValue;
using Units::MirroredX;
using Units::ShapeContent;

Engine::AudioClip Sound(const ContentValue& value) { return Engine::AudioClip{value.AsText()}; }

// Flips x alone. It suits offsets from a side's own tower, not points in the world: (2, 1, 0)
// becomes (-2, 1, 0).
Engine::Vector3 MirroredPoint(Engine::Vector3 point) { return {-point.x, point.y, point.z}; }

void AddSideMark(Levels::Sprite& sprite, bool isPlayer, Engine::Vector3 at, float size) {
  for (Engine::ShapePart& part : Units::SideMark::Parts(isPlayer, size)) {
    // Replaces any offset the part came with, so all parts of the mark share one point; the z of
    // `at` is dropped.
    part.offset = at.xy();
    sprite.push_back(std::move(part));
  }
}

}  // namespace

BattleContent LoadBattleContent() { return LoadBattleContent(Content::ContentFolder() / "battle.json"); }

BattleContent LoadBattleContent(const std::filesystem::path& file) {
  const ContentValue root = ContentValue::Open(file);
  const ShapeContent player{ShapeContent().ReadColor(root["sides"]["player"])};
  // Built from the player's content rather than from a blank one, so the player's has to be read
  // first.
  const ShapeContent enemy{player.ReadColor(root["sides"]["enemy"])};
  BattleContent content;

  const ContentValue tower = root["tower"];
  content.playerTower = player.ReadSprite(tower["look"]);
  content.enemyTower = MirroredX(enemy.ReadSprite(tower["look"]));
  const ContentValue mark = tower["sideMark"];
  const Engine::Vector3 markAt = ShapeContent::ReadVector(mark["at"]);
  // The marks are added after the tower sprites are assigned, as the assignment would discard
  // them, and after the mirroring. The enemy's mark is thus moved to the mirrored point without
  // its shapes being flipped.
  AddSideMark(content.playerTower, true, markAt, mark["size"].AsFloat());
  AddSideMark(content.enemyTower, false, MirroredPoint(markAt), mark["size"].AsFloat());
  content.towerHealthBarOffset = ShapeContent::ReadVector(tower["healthBarOffset"]);
  content.towerHealthBarWidth = tower["healthBarWidth"].AsFloat();
  content.towerHitSound = Sound(tower["hitSound"]);
  content.towerDeathSound = Sound(tower["deathSound"]);

  const ContentValue cannon = root["cannon"];
  content.playerCannon = MakeCannonTemplate("PlayerCannon", cannon, player, false);
  content.enemyCannon = MakeCannonTemplate("EnemyCannon", cannon, enemy, true);
  content.cannonStartPosition = ShapeContent::ReadVector(cannon["startPosition"]);
  content.cannonEndPosition = ShapeContent::ReadVector(cannon["endPosition"]);
  content.spawnPointOffset = ShapeContent::ReadVector(root["spawnPointOffset"]);
  const ContentValue lane = root["lane"];
  content.lane = {lane["top"].AsFloat(), lane["bottom"].AsFloat(), lane["beyondTowers"].AsFloat()};

  const ContentValue arena = root["arena"];
  content.ground = player.ReadSprite(arena["ground"]);
  for (const ContentValue& variant : arena["variants"].Elements()) {
    // Background and foreground are added in pairs, so one index stands for the same variant in
    // both lists, and checking one list for emptiness covers both.
    content.backgroundVariants.push_back(player.ReadSprite(variant["background"]));
    content.foregroundVariants.push_back(player.ReadSprite(variant["foreground"]));
  }
  if (content.backgroundVariants.empty()) arena["variants"].Fail("needs at least one variant");

  content.manaBubble = Units::GameUnitTemplates().Template(root["manaBubble"].AsText());

  const ContentValue sounds = root["sounds"];
  content.completeSound = Sound(sounds["complete"]);
  content.defeatSound = Sound(sounds["defeat"]);
  content.resultSoundDelay = sounds["resultAfterFall"].AsFloat();
  // Both bounds are allowed; the negated form also refuses NaN.
  if (!(content.resultSoundDelay >= 0 && content.resultSoundDelay <= 5)) {
    sounds["resultAfterFall"].Fail("must lie within 0 and 5 seconds");
  }
  content.towerModeSound = Sound(sounds["towerMode"]);
  content.defenseModeSound = Sound(sounds["defenseMode"]);
  content.attackModeSound = Sound(sounds["attackMode"]);
  return content;
}

void BattleContent::DressTower(Engine::GameObject& armyObject, bool isEnemy) const {
  armyObject.AddComponent<Engine::ShapeRenderer>().parts = isEnemy ? enemyTower : playerTower;
  // Over the side of the tower that faces the lane: the player's tower stands at the view's left edge.
  const Engine::Vector3 barAt = isEnemy ? MirroredPoint(towerHealthBarOffset) : towerHealthBarOffset;
  HealthBar& bar = AddHealthBar(armyObject, barAt, towerHealthBarWidth);
  auto& tower = armyObject.AddComponent<Tower>();
  tower.isEnemy = isEnemy;
  tower.hitSound = towerHitSound;
  tower.deathSound = towerDeathSound;
  // The tower keeps a plain pointer to the bar, so the bar is made first and must last as long as
  // the tower uses it.
  tower._healthBar = &bar;
}

void BattleContent::DressArmy(Army& army, bool isEnemy) const {
  army.towerModeSound = towerModeSound;
  army.defenseModeSound = defenseModeSound;
  army.attackModeSound = attackModeSound;
  // Army::Start adds these offsets to the army's position, so mirroring x is enough to put the
  // enemy's cannon on the opposite side of its tower.
  army._cannonStartPosition = isEnemy ? MirroredPoint(cannonStartPosition) : cannonStartPosition;
  army._cannonEndPosition = isEnemy ? MirroredPoint(cannonEndPosition) : cannonEndPosition;
}

}  // namespace Valdrenn::Gameplay::Towers
