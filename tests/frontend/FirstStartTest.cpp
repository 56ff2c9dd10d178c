#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "tests/frontend/ProgramRun.h"

namespace Frontend {
namespace {

// A player's first start as a script: through both tutorial battles the card, mode and result buttons are
// pressed twice a second (the lessons wait for them); from a minute on, every 15 s, the menu's steps: claim the
// trophy road's open prize, tap the chest open, go through its items, collect, and register a name.
std::string FirstStartScript() {
  std::ostringstream script;
  const auto at = [&script](double seconds, const std::string& step) {
    script << "at " << seconds << " " << step << "\n";
  };
  struct Step {
    double at;
    std::string step;
  };
  std::vector<Step> menu;
  for (double t = 60; t < 250; t += 15) {
    menu.push_back({t, "press Prize"});
    menu.push_back({t + 0.5, "press ChestPopup"});
    for (int item = 0; item < 6; ++item) menu.push_back({t + 1.5 + item * 0.1, "press CardsPopup"});
    menu.push_back({t + 2.3, "press Collect"});
    menu.push_back({t + 2.8, "tap 960 580"});  // the name field
    menu.push_back({t + 2.8, "type Valdor"});
    menu.push_back({t + 2.8, "press Confirm"});
  }
  std::size_t next = 0;
  for (double t = 1; t < 250; t += 0.5) {
    for (; next < menu.size() && menu[next].at <= t; ++next) at(menu[next].at, menu[next].step);
    for (const char* button : {"Card 1", "Card 2", "Card 3", "Card 4", "Tower", "Defense", "Attack", "Continue"}) {
      at(t, std::string("press ") + button);
    }
  }
  return script.str();
}

using FirstStart = ProgramTest;

TEST_F(FirstStart, ANewPlayerGoesThroughTheTutorialsTheTrophyRoadAChestAndRegistrationIntoABattle) {
  const auto script = folder.path() / "first_start.script";
  std::ofstream(script) << FirstStartScript();
  // The steps that find nothing to press are logged; the run's log is left out of the test's.
  const std::string run = "--headless --seed 7 --frames 15000 --input-script " + script.string() + " 2>/dev/null";
  ASSERT_EQ(RunCommand(Game(run)).status, 0);

  const auto Admin = [this](const std::string& command) {
    const Outcome read = RunCommand(VALDRENN_ADMIN_PROGRAM " --data-dir " + folder.path().string() + " " + command);
    EXPECT_EQ(read.status, 0) << command;
    return Engine::ParseJson(read.status == 0 ? read.output : "null").value();
  };
  EXPECT_EQ(Admin("store get TutorialStage").at("value"), 5);
  const Engine::Json profile = Admin("cloud get users/" + Admin("store get UserId").at("value").get<std::string>());
  EXPECT_EQ(profile.at("name"), "Valdor");
  EXPECT_EQ(profile.at("prizes").at(0), true);
  int copies = 0;
  for (const Engine::Json& card : profile.at("cards")) copies += card.at("cardsCount").get<int>();
  EXPECT_GT(copies, 4) << "the chest's cards: a new player holds one copy of each of four";
  EXPECT_GT(profile.at("gold").get<int>(), 25) << "the chest's and the battles' gold";

  std::vector<std::string> events;
  std::ifstream analytics(folder.path() / "analytics.log");
  for (std::string line; std::getline(analytics, line);) events.push_back(Engine::ParseJson(line).value().at("name"));
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4),
            (std::vector<std::string>{"tutorial_AttackTutorial_complete", "tutorial_DefenseTutorial_complete",
                                      "tutorial_ChestOpening_complete", "tutorial_Register_complete"}));
  EXPECT_TRUE(events[4].starts_with("match_making_")) << "the first normal battle ends: " << events[4];
}

}  // namespace
}  // namespace Frontend
