/*
 * Checks the trophy road from the state of a single stage up to a claim that survives a new entry
 * into the menu. A test sets the player's rating, the claimed flags and usually the prize table
 * before the menu is entered, because the road is built from them; it then opens the road and
 * reads its stages or clicks their prize buttons. A claim runs from the stage's button to the
 * profile, the database and the chest opening, and the tests follow it through these. The tutorial
 * tests enter at stage 2, where the road also controls which ways out the top bar offers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/KeyBinding.h"
#include "game/menu/TopBarUi.h"
#include "game/menu/TrophyRoadUI.h"
#include "tests/game/menu/MenuPopupTesting.h"

namespace Valdrenn::Testing {
namespace {

using ChestType = MainSettings::ChestType;
using State = Menu::TrophyStageUi::State;

// OpenRoad comes first in a test that uses it, since Road() and Stage() read the road's Instance.
// They look it up at every call and keep no reference, so they stay usable after the menu has been
// loaded again.
class TrophyRoadTest : public PopupTest {
 protected:
  // A player of `rating` whose road has these prizes, claimed as `claimed` says, opens the trophy road.
  void OpenRoad(int rating, std::vector<MainSettings::Prize> prizes, std::vector<bool> claimed, int stage = 5) {
    User user;
    user.rating = rating;
    user.prizes = std::move(claimed);
    EnterMenu(stage, user, [&prizes](MainSettings& tables) { tables.prizes = prizes; });
    // At tutorial stage 2 the menu opens the road by itself, so nothing is pressed there.
    if (stage != 2) Press("TrophyRoad");
    ASSERT_NE(Menu::TrophyRoadUI::Instance, nullptr);
  }
  Menu::TrophyRoadUI& Road() { return *Menu::TrophyRoadUI::Instance; }
  Menu::TrophyStageUi& Stage(std::size_t i) { return *Road()._trophyStageUis.at(i); }
  // Clicks whatever state the stage is in, which lets the tests press locked and claimed stages
  // too.
  void Claim(std::size_t i) { Stage(i)._prizeButton->Click(); }
};

TEST(TrophyRoadStages, EachShowsItsStateAndProgressAndTheRoadScrollsToThePlayer) {
  constexpr float SCROLL = Menu::TrophyRoadUI::SCROLL_OFFSET;
  constexpr float STAGE = Menu::TrophyRoadUI::STAGE_WIDTH;
  struct Case {
    const char* situation;
    int rating;
    std::vector<bool> claimed;
    std::vector<State> states;
    std::vector<float> bars;
    float contentX;
  };
  // A bar fills over the span from the previous prize to its own: at 150 the first is full and the
  // second is at (150 - 100) / (200 - 100) = 0.5. The content starts at 480 and moves left by 602
  // for each prize passed: one passed gives 480 - 602 = -122. A claimed stage stays claimed even
  // when the rating is below its prize, while an unclaimed one is locked again.
  const Case cases[] = {
      {"between two prizes", 150, {false, false}, {State::Open, State::Locked}, {1, 0.5f}, -122},
      {"before every prize", 0, {false, false}, {State::Locked, State::Locked}, {0, 0}, 480},
      {"fallen below a prize not claimed", 90, {false, false}, {State::Locked, State::Locked}, {0.9f, 0}, 480},
      {"a claimed prize above the rating", 150, {true, true}, {State::Claimed, State::Claimed}, {1, 0.5f}, -122},
      {"past every prize", 250, {true, false}, {State::Claimed, State::Open}, {1, 1}, 480 - 2 * 602},
      // A prize just reached is not passed: the road stops at its stage, which can be claimed.
      {"exactly at the first prize", 100, {false, false}, {State::Open, State::Locked}, {1, 0}, SCROLL},
      {"exactly at the second prize", 200, {true, false}, {State::Claimed, State::Open}, {1, 1}, SCROLL - STAGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    PopupRun run;
    User user;
    user.rating = c.rating;
    user.prizes = c.claimed;
    run.EnterMenu(5, user, [](MainSettings& tables) { tables.prizes = {{ChestType::Bronze, 100}, {ChestType::Silver, 200}}; });
    run.Press("TrophyRoad");
    Menu::TrophyRoadUI& road = *Menu::TrophyRoadUI::Instance;
    // Ends the test here if the count is wrong, because the loop below indexes both stages
    // unchecked.
    ASSERT_EQ(road._trophyStageUis.size(), 2u);
    EXPECT_EQ(road._ratingText->text, std::to_string(c.rating));
    for (std::size_t i = 0; i < 2; ++i) {
      const Menu::TrophyStageUi& stage = *road._trophyStageUis[i];
      EXPECT_EQ(stage.state(), c.states[i]) << i;
      EXPECT_FLOAT_EQ(stage._trophySlider->value(), c.bars[i]) << i;
      EXPECT_EQ(stage._gotPrizeIcon->activeSelf(), c.states[i] == State::Claimed) << i;
      EXPECT_EQ(stage._openImage->activeSelf(), c.states[i] == State::Open) << i;
      EXPECT_EQ(stage._lockIcon->activeSelf(), c.states[i] == State::Locked) << i;
      // A claimed stage remains clickable, so the button does not stop a second claim; the claim
      // itself has to.
      EXPECT_EQ(stage._prizeButton->interactable, c.states[i] != State::Locked) << i;
    }
    EXPECT_EQ(road._trophyStageUis[1]->_ratingText->text, "200");
    EXPECT_EQ(road._trophyStageUis[1]->_prizeName->text, "Silver Chest");
    // One stage width of 602 per prize plus a fixed 720, here 1924.
    EXPECT_EQ(road._contentPrizesTransform->sizeDelta.x, 2 * 602 + 720);
    EXPECT_EQ(road._contentPrizesTransform->anchoredPosition.x, c.contentX);
  }
}

TEST(TrophyStageProgress, RunsFromThePreviousPrizeToThisOne) {
  struct Case {
    int current, previous, prize;
    float progress;
  };
  // The result is held between 0 and 1: 90 lies below the span and gives 0, 900 lies beyond it and
  // gives 1. When prize and previous are equal the span is empty and the division would have no
  // meaning, so 0, 0, 0 counts as full.
  const Case cases[] = {{150, 100, 200, 0.5f}, {90, 100, 200, 0}, {200, 100, 200, 1}, {900, 100, 200, 1},
                        {0, 0, 0, 1},          {0, 0, 30, 0},      {29, 0, 30, 29.0f / 30}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Menu::TrophyStageUi::Progress(c.current, c.previous, c.prize), c.progress)
        << c.current << " of " << c.previous << " to " << c.prize;
  }
}

TEST_F(TrophyRoadTest, ThereIsOneStagePerPrizeOfTheContent) {
  // No prize table is passed, so the road is built from the prizes of the game's own tables.
  EnterMenu(5);
  Press("TrophyRoad");
  EXPECT_EQ(Road()._trophyStageUis.size(), MainSettings::Instance->prizes.size());
  // Keeps the equality above from passing with an empty road and an empty table.
  EXPECT_GT(Road()._trophyStageUis.size(), 2u);
}

TEST_F(TrophyRoadTest, AClaimOpensTheStagesChestOnceAndHoldsAfterARestart) {
  // A rating of 150 reaches the prizes at 100 and 120, so stages 0 and 1 are both open. Claiming
  // the middle one, the only Gold chest, exposes a wrong index: a neighbour would open Bronze or
  // Silver, or set another flag.
  OpenRoad(150, {{ChestType::Bronze, 100}, {ChestType::Gold, 120}, {ChestType::Silver, 200}}, {false, false, false});
  const int gold = Profile().gold;
  Claim(1);
  Claim(1);  // a second press in the same frame
  EXPECT_TRUE(Opening().gameObject().activeSelf());
  EXPECT_EQ(Opening().currentChest, ChestType::Gold);
  const int credited = Profile().gold;
  EXPECT_GT(credited, gold);
  EXPECT_EQ(Stage(1).state(), State::Claimed);
  EXPECT_TRUE(Stage(1)._gotPrizeIcon->activeSelf());
  EXPECT_FALSE(Stage(1)._openImage->activeSelf());
  EXPECT_EQ(Profile().prizes, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(StoredProfile().at("prizes"), Engine::Json::parse("[false, true, false]"));

  StepFrames(1);
  // Hidden by hand, so that the check after the next press shows whether that press opened it
  // again.
  Opening().gameObject().SetActive(false);
  Claim(1);  // a later press
  EXPECT_FALSE(Opening().gameObject().activeSelf());
  EXPECT_EQ(Profile().gold, credited);

  // The menu entered anew (as after a battle) builds the road from the profile: the prize stays claimed.
  LoadSceneManager::Instance->LoadMenuScene();
  // The load takes frames; the new menu has to be up before its button is pressed.
  StepUntilMenu();
  Press("TrophyRoad");
  EXPECT_EQ(Stage(1).state(), State::Claimed);
  Claim(1);
  EXPECT_FALSE(Opening().gameObject().activeSelf());
}

// The tutorial's chest step: the road points at the claim and has no way out, by tap or key, until the prize is
// claimed; the chest and then the registration follow.
TEST_F(TrophyRoadTest, AtTheChestStepTheRoadIsTheNewPlayersOneWayOnUntilTheClaim) {
  // Both prizes cost 0 and are open at rating 0, which is what makes the single pointer on stage 0
  // a real choice.
  OpenRoad(0, {{ChestType::Ostrem, 0}, {ChestType::Bronze, 0}}, {false, false}, 2);
  EXPECT_TRUE(Road().gameObject().activeSelf());
  EXPECT_TRUE(Stage(0)._claimPointer->activeSelf());
  EXPECT_FALSE(Stage(1)._claimPointer->activeSelf()) << "one pointer, on the first open stage";
  Menu::TopBarUi& bar = *TheMenu().topBarUi;
  for (Engine::GameObject* hidden : {bar._userInfo.Get(), bar._goldAndGems.Get(), &bar._closeButton1->gameObject(),
                                     &bar._closeButton2->gameObject(), bar._settingButton.Get()}) {
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  }
  // Each key gets a frame to take effect before the road and the scene are checked.
  for (const char* key : {"Escape", "B", "S", "C"}) {
    Engine::KeyBinding::Press(key);
    StepFrames(1);
    EXPECT_TRUE(Road().gameObject().activeSelf()) << key;
    EXPECT_EQ(ActiveScene(), Scenes::MENU_SCENE) << key;
  }

  Claim(0);
  StepFrames(1);
  ASSERT_TRUE(Opening().gameObject().activeSelf());
  EXPECT_FALSE(Stage(0)._claimPointer->activeSelf());
  EXPECT_FALSE(Stage(1)._claimPointer->activeSelf()) << "the tutorial asks for one claim";
  // Escape did nothing while the claim was waiting; now it ends the opening, and the tutorial
  // moves on to registration.
  Engine::KeyBinding::Press("Escape");  // skips the opening
  EXPECT_TRUE(TheMenu()._registerPopup->activeSelf());
  EXPECT_EQ(SaveSystem::tutorialStage(), SaveSystem::TutorialStage::Register);
}

// Past the tutorial the road is left as any popup; so it is at the chest step when nothing waits to be claimed.
TEST(TrophyRoadGuide, PointsAndHoldsOnlyAtTheChestStepWithAPrizeWaiting) {
  struct Case {
    int stage;
    std::vector<bool> claimed;
    bool held;
  };
  // The second and third cases each change one condition of the first, the tutorial stage or the
  // waiting prize, and either change is enough to free the road.
  const Case cases[] = {{2, {false}, true}, {5, {false}, false}, {2, {true}, false}};
  for (const Case& c : cases) {
    PopupRun run;
    User user;
    user.prizes = c.claimed;
    run.EnterMenu(c.stage, user, [](MainSettings& tables) { tables.prizes = {{ChestType::Bronze, 0}}; });
    if (c.stage != 2) run.Press("TrophyRoad");
    Menu::TopBarUi& bar = *run.TheMenu().topBarUi;
    EXPECT_EQ(Menu::TrophyRoadUI::Instance->_trophyStageUis[0]->_claimPointer->activeSelf(), c.held) << c.stage;
    EXPECT_EQ(bar._closeButton1->gameObject().activeSelf(), !c.held) << c.stage;
    Engine::KeyBinding::Press("Escape");
    EXPECT_EQ(Menu::TrophyRoadUI::Instance->gameObject().activeSelf(), c.held) << c.stage;
  }
}

TEST_F(TrophyRoadTest, APrizeOfAChestTypeOutsideTheTablesStaysLocked) {
  // The rating of 500 is well past the prize at 100, so only the unknown chest type can keep the
  // stage locked.
  OpenRoad(500, {{static_cast<ChestType>(9), 100}}, {false});
  EXPECT_EQ(Stage(0).state(), State::Locked);
  EXPECT_TRUE(log.Contains("Trophy road: prize 0 names chest type 9, which the tables lack; it stays locked"));
  Claim(0);
  EXPECT_FALSE(Opening().gameObject().activeSelf());
}

}  // namespace
}  // namespace Valdrenn::Testing
