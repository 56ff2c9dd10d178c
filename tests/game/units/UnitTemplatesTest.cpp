#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"
#include "game/content/ContentReader.h"
#include "game/content/GameTablesLoader.h"
#include "game/core/MainSettings.h"
#include "game/units/Ai.h"
#include "game/units/Attacker.h"
#include "game/units/HealthBar.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"
#include "game/units/UnitBehaviour.h"
#include "game/units/UnitTemplates.h"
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
      ASSERT_TRUE(card.associatedTemplate);
      Engine::GameObject& fighter = Engine::Instantiate(card.associatedTemplate);
      const Unit* unit = fighter.GetComponent<Unit>();
      ASSERT_NE(unit, nullptr);
      EXPECT_NE(unit->ai, nullptr);
      EXPECT_NE(unit->_healthBar, nullptr);
      EXPECT_NE(fighter.GetComponent<Abilities::UnitBehaviour>(), nullptr);
      for (const Engine::Event<>* hook : {&unit->ai->onTowerMode, &unit->ai->onDefenseMode, &unit->ai->onAttackMode}) {
        EXPECT_GE(hook->ListenerCount(), 1u) << "a behaviour on each mode hook";
      }
      const Engine::AnimationClip& attack =
          fighter.GetComponent<Engine::Animator>()->controller().states.at(static_cast<int>(UnitAnimator::State::Attack)).clip;
      ASSERT_EQ(attack.events.size(), 1u);
      EXPECT_LT(attack.events[0].time, card.stats.hitSpeed);
      EXPECT_GT(unit->ai->attackRadius, 0);
    }
  }
}

TEST(UnitTemplatesTest, FaultyContentIsRefusedNamingTheMember) {
  Engine::Testing::TempDataFolder folder;
  struct Case {
    const char* content;
    const char* named;
  };
  const Case cases[] = {
      {R"({"templates": [{"name": "Ghost", "parts": [{"kind": "Wraith"}]}]})", "Wraith"},
      {R"({"templates": [{"name": "Ghost"}]})", "parts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const std::filesystem::path file = folder.path() / "units.json";
    std::ofstream(file) << c.content;
    TemplatePartRegistry registry = MakeUnitPartRegistry();
    try {
      LoadUnitTemplates(registry, file);
      ADD_FAILURE() << "accepted";
    } catch (const Content::ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
    EXPECT_THROW(registry.Template("Ghost"), Content::ContentError) << "nothing half-loaded";
  }
}

TEST(UnitTemplatesTest, ACardWithoutItsTemplateGetsNoneAndNoCardChanges) {
  GameTables tables = Content::LoadGameTables();
  tables.cards.back().templateName = "Nowhere";
  EXPECT_THROW(AttachUnitTemplates(tables), Content::ContentError);
  EXPECT_FALSE(tables.cards.front().associatedTemplate);
}

}  // namespace
}  // namespace Valdrenn::Gameplay::Units
