/*
 * Feeds faulty part descriptions through the same steps as real unit content and checks that
 * building the unit throws a ContentError whose message contains the telling word. Each case is
 * written to a JSON file as the single part of a template, loaded into a new registry and
 * instantiated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "game/content/ContentReader.h"
#include "game/content/GameTablesLoader.h"
#include "game/core/MainSettings.h"
#include "game/units/UnitTemplates.h"
#include "tests/support/TempDataFolder.h"

namespace Valdrenn::Gameplay::Units {
namespace {

// A template of one ability, projectile or bubble part whose content cannot work is refused when it is built,
// naming what is wrong.
TEST(AbilityPartsTest, FaultyPartsAreRefusedNamingTheMember) {
  Engine::Testing::TempDataFolder folder;
  struct Case {
    const char* part;
    const char* named;
  };
  // The expected word can be a member with a bad value, such as speed, or the bad value itself,
  // such as onJump. For attacker, spawnEffect and fighter it is something the part's JSON does not
  // mention at all.
  const Case cases[] = {
      {R"({"kind": "AreaProjectile", "sprite": [], "explosionRadius": 0.05})", "explosionRadius"},
      {R"({"kind": "SimpleProjectile", "sprite": [], "speed": 0})", "speed"},
      {R"({"kind": "ManaMaker", "on": ["onJump"]})", "onJump"},
      {R"({"kind": "Damager"})", "attacker"},
      {R"({"kind": "OnceSpawner", "minion": "Ghoul", "on": ["onDead"], "spawnPoints": [[0, 0]]})", "Ghoul"},
      {R"({"kind": "CycleSpawner", "minion": "Skeleton", "on": ["onAttackMode"], "spawnPoints": [[0, 0]]})",
       "spawnEffect"},
      {R"({"kind": "OnceSpawner", "minion": "Skeleton", "on": ["onDead"], "spawnPoints": [[0, 0]]})", "fighter"},
  };
  Engine::Runtime runtime;
  runtime.world().CreateGameObject("MainSettings").AddComponent<MainSettings>(Content::LoadGameTables());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    const std::filesystem::path file = folder.path() / "units.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadUnitTemplates opens the file. Each case overwrites the one before.
    std::ofstream(file) << R"({"templates": [{"name": "Ghost", "parts": [)" << c.part << "]}]}";
    TemplatePartRegistry registry = MakeUnitPartRegistry();
    LoadUnitTemplates(registry, file);
    try {
      // Loading stands outside the try, so the refusal has to come from looking up or
      // instantiating the template.
      Engine::Instantiate(registry.Template("Ghost"));
      ADD_FAILURE() << "accepted";
    } catch (const Content::ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace Valdrenn::Gameplay::Units
