/*
 * Tests the way from JSON content to fighters that can be instantiated. The game's own content is
 * checked card by card; small files written to a temporary folder then check that faulty content
 * is refused whole and that copies come from the record made at load. A registry from
 * MakeUnitPartRegistry is filled by LoadUnitTemplates and asked by name, while AttachUnitTemplates
 * joins templates to cards and needs the tables loaded first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "game/content/ContentReader.h"
#include "game/content/GameTablesLoader.h"
#include "game/core/MainSettings.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/fighters/HealthBar.h"
#include "game/units/projectiles/Projectile.h"
#include "game/units/abilities/Shooter.h"
#include "game/units/fighters/Unit.h"
#include "game/units/fighters/UnitAnimator.h"
#include "game/units/abilities/UnitBehaviour.h"
#include "game/units/templates/UnitTemplates.h"
#include "tests/support/TempDataFolder.h"

namespace Valdrenn::Gameplay::Units {
namespace {

// Every card and minion of the content has a fighter that is whole, and whose attack clip strikes before the
// card's next attack animation cuts it off.
TEST(UnitTemplatesTest, EveryCardGetsAWholeFighter) {
  Engine::Runtime runtime;
  auto& tables = runtime.world().CreateGameObject("MainSettings").AddComponent<MainSettings>(Content::LoadGameTables());
  AttachUnitTemplates(tables);
  for (const std::vector<Card>* cards : {&tables.cards, &tables.minionCards}) {
    for (const Card& card : *cards) {
      SCOPED_TRACE(card.name);
      // A null template or a missing Unit stops the test, since the following lines use them; the
      // softer checks let the other faults of the card be reported too.
      ASSERT_TRUE(card.associatedTemplate);
      Engine::GameObject& fighter = Engine::Instantiate(card.associatedTemplate);
      const Unit* unit = fighter.GetComponent<Unit>();
      ASSERT_NE(unit, nullptr);
      EXPECT_NE(unit->ai, nullptr);
      EXPECT_NE(unit->_healthBar, nullptr);
      EXPECT_NE(fighter.GetComponent<Abilities::UnitBehaviour>(), nullptr);
      // A mode without a listener would be entered with nothing acting on it.
      for (const Engine::Event<>* hook : {&unit->ai->onTowerMode, &unit->ai->onDefenseMode, &unit->ai->onAttackMode}) {
        EXPECT_GE(hook->ListenerCount(), 1u) << "a behaviour on each mode hook";
      }
      const Engine::AnimationClip& attack =
          fighter.GetComponent<Engine::Animator>()->controller().states.at(static_cast<int>(UnitAnimator::State::Attack)).clip;
      // Exactly one event is the single blow of the clip; it is asserted because the next line
      // indexes it.
      ASSERT_EQ(attack.events.size(), 1u);
      EXPECT_LT(attack.events[0].time, card.stats.hitSpeed);
      EXPECT_GT(unit->ai->attackRadius, 0);
    }
  }
}

// A fighter part whose every member is sound, for the cases below to spoil one member of.
constexpr const char* SOUND_FIGHTER = R"({"kind": "Fighter",
    "look": {"body": "#7E8A6A", "bodyShape": "Round", "headGear": "Hood", "weapon": "Spear", "size": 1},
    "place": "SmallHead", "aggressRadius": 4, "attackRadius": 1,
    "attacker": {"kind": "Point", "firstAttackDelay": 0.3},
    "modes": {"tower": "GoToTower", "defense": "DefendTower", "attack": "SimpleAttack"},
    "clips": {"idle": 1.4, "walk": 0.6, "attack": 0.6, "blow": 0.3, "death": 1.6},
    "sounds": {}, "body": {"radius": 0.25, "mass": 1, "drag": 10}})";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence is replaced. When the text to replace is missing, the test fails and
  // the text comes back unchanged, because replace at npos would throw; without the check, sound
  // content would be tried as if it were spoiled.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Content that cannot make a sound fighter, projectile or ability is refused when it loads, with the file and the
// member named, and the registry gets none of the file's templates.
TEST(UnitTemplatesTest, FaultyContentIsRefusedAtLoadNamingFileAndMember) {
  Engine::Testing::TempDataFolder folder;
  const GameTables tables = Content::LoadGameTables();
  const std::string fighter = SOUND_FIGHTER;
  // Wraps the given parts into a file with one template named Ghost, the name asked for after the
  // refusal.
  const auto ghost = [](const std::string& parts) {
    return R"({"templates": [{"name": "Ghost", "parts": [)" + parts + "]}]}";
  };
  struct Case {
    std::string content;
    const char* named;
  };
  // The cases spoil one thing each, such as an unknown kind, a missing or misspelt member, a value
  // out of range, or an ability without a fighter beside it. The blow at 2 lies past the end of
  // the 0.6 attack clip, so the complaint names clips; in the last case the named projectile
  // exists but is the fighter template itself.
  const Case cases[] = {
      {ghost(R"({"kind": "Wraith"})"), "Wraith"},
      {R"({"templates": [{"name": "Ghost"}]})", "parts"},
      {R"({"templates": [{"name": "Ghost", "parts": []}, {"name": "Ghost", "parts": []}]})", "named twice"},
      {ghost(Replaced(fighter, R"("mass": 1)", R"("mass": 0)")), "templates[0].parts[0].body.mass"},
      {ghost(Replaced(fighter, R"("attackRadius": 1)", R"("attackRadius": 1, "atackRadius": 2)")), "atackRadius"},
      {ghost(Replaced(fighter, R"("blow": 0.3)", R"("blow": 2)")), "clips"},
      {ghost(Replaced(fighter, R"("Hood")", R"("Halo")")), "look.headGear"},
      {ghost(Replaced(fighter, R"("size": 1)", R"("size": -1)")), "look.size"},
      {ghost(R"({"kind": "AreaProjectile", "sprite": [], "explosionRadius": 0.05})"), "explosionRadius"},
      {ghost(R"({"kind": "SimpleProjectile", "sprite": [], "speed": 0})"), "speed"},
      {ghost(R"({"kind": "SimpleProjectile", "sprite": [{"shape": "circle", "colour": "#FFFFFF"}]})"),
       "sprite[0].colour"},
      {ghost(fighter + R"(, {"kind": "ManaMaker", "on": ["onJump"]})"), "onJump"},
      {ghost(R"({"kind": "Damager"})"), "fighter"},
      {ghost(fighter + R"(, {"kind": "Stunner", "stunTme": 2})"), "stunTme"},
      {ghost(fighter + R"(, {"kind": "OnceSpawner", "minion": "Ghoul", "on": ["onDead"], "spawnPoints": [[0, 0]]})"),
       "Ghoul"},
      {ghost(fighter +
             R"(, {"kind": "CycleSpawner", "minion": "Skeleton", "on": ["onAttackMode"], "spawnPoints": [[0, 0]]})"),
       "spawnEffect"},
      {ghost(R"({"kind": "OnceSpawner", "minion": "Skeleton", "on": ["onDead"], "spawnPoints": [[0, 0]]})"), "fighter"},
      {ghost(fighter + R"(, {"kind": "Shooter", "projectile": "Arrow"})"), "Arrow"},
      {ghost(fighter + R"(, {"kind": "Shooter", "projectile": "Ghost"})"), "projectile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const std::filesystem::path file = folder.path() / "units.json";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the load, and opening the file again empties it of the former case's content.
    std::ofstream(file) << c.content;
    // A fresh registry for each case, so a Ghost found below could come only from this file.
    TemplatePartRegistry registry = MakeUnitPartRegistry();
    // Caught by hand because the message is inspected; another exception type leaves the test body
    // and fails it.
    try {
      LoadUnitTemplates(registry, file, tables);
      ADD_FAILURE() << "accepted";
    } catch (const Content::ContentError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(file.string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }
    // This matters most when a part of the file is sound: in the case with two Ghosts the first
    // one must not stay registered either.
    EXPECT_THROW(registry.Template("Ghost"), Content::ContentError) << "nothing half-loaded";
  }
}

// A template is read once: its copies are built from what was read, also after the file is gone, a shooter's
// projectile may come later in the file, and the copies share one animation controller.
TEST(UnitTemplatesTest, CopiesAreBuiltFromTheRecordReadAtLoad) {
  Engine::Testing::TempDataFolder folder;
  Engine::Runtime runtime;
  const GameTables tables = Content::LoadGameTables();
  const std::filesystem::path file = folder.path() / "units.json";
  std::ofstream(file) << R"({"templates": [{"name": "Slinger", "parts": [)" << SOUND_FIGHTER
                      << R"(, {"kind": "Shooter", "projectile": "Stone"}]},
      {"name": "Stone", "parts": [{"kind": "SimpleProjectile", "sprite": [{"shape": "circle"}], "speed": 5}]}]})";
  TemplatePartRegistry registry = MakeUnitPartRegistry();
  LoadUnitTemplates(registry, file, tables);
  // Removed before the first copy is made, so a template that read its file on demand would fail
  // here.
  std::filesystem::remove(file);

  Engine::GameObject& first = Engine::Instantiate(registry.Template("Slinger"));
  Engine::GameObject& second = Engine::Instantiate(registry.Template("Slinger"));
  // Addresses are compared, not contents: the copies must use one and the same controller object.
  EXPECT_EQ(&first.GetComponent<Engine::Animator>()->controller(),
            &second.GetComponent<Engine::Animator>()->controller());
  EXPECT_EQ(first.GetComponent<Abilities::Shooter>()->_projectile, registry.Template("Stone"));
  EXPECT_EQ(Engine::Instantiate(registry.Template("Stone")).GetComponent<Projectiles::Projectile>()->_speed, 5);
}

TEST(UnitTemplatesTest, ACardWithoutItsTemplateGetsNoneAndNoCardChanges) {
  Engine::Runtime runtime;  // the game's templates are read for its tables
  runtime.world().CreateGameObject("MainSettings").AddComponent<MainSettings>(Content::LoadGameTables());
  GameTables tables = Content::LoadGameTables();
  // The last card is spoiled, so a loop that attached as it went would already have given the
  // first card its template when the throw comes.
  tables.cards.back().templateName = "Nowhere";
  EXPECT_THROW(AttachUnitTemplates(tables), Content::ContentError);
  EXPECT_FALSE(tables.cards.front().associatedTemplate);
}

}  // namespace
}  // namespace Valdrenn::Gameplay::Units
