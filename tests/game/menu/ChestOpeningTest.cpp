#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/render/KeyBinding.h"
#include "engine/time/Time.h"
#include "game/menu/ChestOpening.h"
#include "game/menu/ChestOpeningMotion.h"
#include "tests/game/menu/MenuPopupTesting.h"

namespace Valdrenn::Testing {
namespace {

using ChestType = MainSettings::ChestType;

// A player past the tutorial in the menu, who owns cards 1 to 4, with chests whose number of cards each test sets.
class ChestOpeningTest : public PopupTest {
 protected:
  void SetUp() override { EnterMenu(5); }

  // Bronze chests give `cards` different cards: a new one when `newCard`, the rest of those owned.
  void ChestsGive(int cards, bool newCard) {
    MainSettings& tables = *MainSettings::Instance;
    tables.chests[0].cardTypeCount = cards;
    tables.newCardDropChance = newCard ? 1 : 0;
  }
  // Opens a Bronze chest from the menu and taps the chest open.
  void OpenAndTapChest() {
    TheMenu().OpenChest(ChestType::Bronze);
    StepFrames(1);
    Press("ChestPopup");
    StepSeconds(Menu::ChestOpeningReveal::SHAKE_SECONDS + 0.1);
  }
  static bool Active(const Engine::GameObject* object) { return object->activeInHierarchy(); }
  static bool Active(const Engine::Ref<Engine::GameObject>& object) { return Active(object.Get()); }

  struct Shown {
    std::string name, count, remaining;
    bool newMark;
  };
  Shown Item() {
    Menu::ChestOpening& o = Opening();
    return {o._itemName->text, o._itemCount->text, o._itemsRemainingCount->text + " " + o._itemsRemainingCaption->text,
            Active(o._newNotify)};
  }
};

TEST_F(ChestOpeningTest, TheContentsAreCreditedBeforeAnythingIsShownAndTheGoldComesFirst) {
  ChestsGive(0, false);
  const int goldBefore = Profile().gold;
  TheMenu().OpenChest(ChestType::Bronze);

  Menu::ChestOpening& o = Opening();
  const int gold = Profile().gold - goldBefore;
  const int base = MainSettings::Instance->chests[0].goldCount;
  EXPECT_TRUE(gold >= base * 0.8 && gold <= base * 1.2) << gold;
  EXPECT_EQ(TheMenu()._goldCount->text, std::to_string(Profile().gold));  // the menu shows it at once
  EXPECT_EQ(StoredProfile().at("gold"), Profile().gold);
  EXPECT_TRUE(Active(o._chestPopup));
  EXPECT_FALSE(Active(&o._cardsPopup->gameObject()));
  EXPECT_EQ(o._chestName->text, "Bronze Chest");
  EXPECT_EQ(o._chestImage->sprite, "chests/bronze");

  OpenAndTapChest();
  EXPECT_FALSE(Active(o._chestPopup));
  ASSERT_TRUE(Active(&o._cardsPopup->gameObject()));
  EXPECT_EQ(o._itemName->text, "Gold");
  EXPECT_TRUE(Active(o._goldImage));
  EXPECT_FALSE(Active(&o._cardUi->gameObject()));
  EXPECT_EQ(o._itemsRemainingCount->text, "0");

  // With no cards the first press goes to the summary, which shows the gold alone.
  Press("CardsPopup");
  ASSERT_TRUE(Active(o._finishPopup));
  EXPECT_FALSE(Active(&o._cardsPopup->gameObject()));
  EXPECT_EQ(o._finishGoldCount->text, o._itemCount->text);
  for (const auto& tile : o._finishCardUIs) EXPECT_FALSE(Active(&tile->gameObject()));
  EXPECT_FALSE(Active(o._finishCardNewNotify));
}

TEST_F(ChestOpeningTest, CardsFillTheSummaryFromItsLastTileTowardsTileZeroAndTheNewCardComesLast) {
  ChestsGive(3, true);
  OpenAndTapChest();
  Menu::ChestOpening& o = Opening();
  EXPECT_EQ(Item().remaining, "3 cards left");

  std::vector<Shown> shown;
  for (int press = 0; press < 3; ++press) {
    Press("CardsPopup");
    shown.push_back(Item());
    EXPECT_TRUE(Active(&o._cardUi->gameObject()));
    EXPECT_FALSE(Active(o._goldImage));
  }
  EXPECT_EQ(shown[0].remaining, "2 cards left");
  EXPECT_EQ(shown[1].remaining, "1 card left");
  EXPECT_EQ(shown[2].remaining, "0 cards left");
  EXPECT_FALSE(shown[0].newMark);
  EXPECT_FALSE(shown[1].newMark);
  EXPECT_TRUE(shown[2].newMark);
  // The new card's tile already counts this chest: it is owned, at level 1.
  EXPECT_EQ(o._cardUi->_levelText->text, "Lvl. 1");

  Press("CardsPopup");
  ASSERT_TRUE(Active(o._finishPopup));
  for (std::size_t i = 0; i < 3; ++i) {
    const Shown& card = shown[2 - i];  // tile 0 holds the last card shown
    ASSERT_TRUE(Active(&o._finishCardUIs[i]->gameObject())) << i;
    EXPECT_EQ(MainSettings::Instance->cards.at(static_cast<std::size_t>(o._finishCardUIs[i]->CardId() - 1)).name,
              card.name)
        << i;
    EXPECT_EQ(o._finishCardCountTexts[i]->text, card.count) << i;
  }
  EXPECT_FALSE(Active(&o._finishCardUIs[3]->gameObject()));
  EXPECT_TRUE(Active(o._finishCardNewNotify));
  // On screen the row reads as the cards came: the first card shown stands left, next to the gold.
  StepFrames(1);
  const auto x = [&o](std::size_t tile) {
    return o._finishCardUIs[tile]->GetComponent<Engine::RectTransform>()->anchoredPosition.x;
  };
  EXPECT_LT(x(2), x(1));
  EXPECT_LT(x(1), x(0));

  // Closing the summary closes the chest opening.
  Press("Collect");
  EXPECT_FALSE(Active(&o.gameObject()));
}

// Every reveal is heard: the chest's opening, the gold, each card (a new one with its own sound), the summary and
// its Collect.
TEST_F(ChestOpeningTest, EachRevealHasItsSound) {
  ChestsGive(3, true);
  TheMenu().OpenChest(ChestType::Bronze);
  StepFrames(1);
  Engine::Audio::recording().Clear();
  Press("ChestPopup");
  EXPECT_EQ(Plays("chest_open"), 1);
  EXPECT_EQ(Plays("coins"), 0) << "the gold comes out of the open chest";
  StepSeconds(Menu::ChestOpeningReveal::SHAKE_SECONDS + 0.1);
  for (int press = 0; press < 4; ++press) Press("CardsPopup");
  Press("Collect");
  std::vector<std::string> heard;
  for (const Engine::AudioPlay& play : Engine::Audio::recording().plays()) heard.push_back(play.clip.name);
  EXPECT_EQ(heard, (std::vector<std::string>{"chest_open", "coins", "card_reveal", "card_reveal", "card_new", "gift",
                                             "collect"}));
}

// The chest shakes open in real time, at any frame length and also with game time stopped; taps while it shakes
// change nothing.
TEST_F(ChestOpeningTest, ATapShakesTheChestOpenAndThenShowsTheItems) {
  const double shake = Menu::ChestOpeningReveal::SHAKE_SECONDS;
  for (const double frame : {1.0 / 60, 0.25}) {
    SCOPED_TRACE(frame);
    TheMenu().OpenChest(ChestType::Bronze);
    Engine::Time::SetTimeScale(0);
    runtime.StepSeconds(0.5, frame);
    Press("ChestPopup");
    runtime.StepSeconds(shake - 0.26, frame);
    Press("ChestPopup");
    EXPECT_TRUE(Opening()._chestPopup->activeSelf());
    EXPECT_FALSE(Opening()._cardsPopup->gameObject().activeSelf());
    runtime.StepSeconds(0.52, frame);
    EXPECT_FALSE(Opening()._chestPopup->activeSelf());
    EXPECT_TRUE(Opening()._cardsPopup->gameObject().activeSelf());
    Engine::Time::SetTimeScale(1);
    Opening().gameObject().SetActive(false);
  }
}

TEST_F(ChestOpeningTest, OpeningAgainDrawsAfreshAndShowsNoMarkOfTheChestBefore) {
  ChestsGive(1, true);
  OpenAndTapChest();
  Press("CardsPopup");
  ASSERT_TRUE(Item().newMark);
  Press("CardsPopup");
  Press("Collect");

  ChestsGive(0, false);
  const int gold = Profile().gold;
  OpenAndTapChest();
  EXPECT_GT(Profile().gold, gold);
  EXPECT_EQ(Item().name, "Gold");
  EXPECT_FALSE(Item().newMark);
  Press("CardsPopup");
  EXPECT_FALSE(Active(Opening()._finishCardNewNotify));
}

TEST_F(ChestOpeningTest, AChestTypeOutsideTheTablesOpensNothing) {
  const Engine::Json before = StoredProfile();
  TheMenu().OpenChest(static_cast<ChestType>(7));
  EXPECT_TRUE(log.Contains("Chest opening: the tables have no chest of type 7; nothing is opened"));
  StepFrames(2);
  EXPECT_FALSE(Active(&Opening().gameObject()));
  EXPECT_EQ(StoredProfile(), before);
}

TEST_F(ChestOpeningTest, ClosingTheGameInTheMiddleOfAnOpeningLosesNothing) {
  ChestsGive(3, true);
  OpenAndTapChest();
  Press("CardsPopup");  // one card of three seen
  const auto credited = nlohmann::json::parse(Engine::ToJsonText(Profile()));

  // The game closes: the database goes with it; a new start reads it back.
  runtime.scenes().LoadScene(0);
  cloud.reset();
  cloud = std::make_unique<Services::Cloud>(data.path() / "cloud.sqlite");
  const auto stored = nlohmann::json::parse(Read(ProfilePath()).dump());  // members in any order
  for (const char* member : {"gold", "cards", "gem"}) EXPECT_EQ(stored.at(member), credited.at(member)) << member;
}

// Tables whose chests all give no card kinds: the menu is built and a chest opens through its summary.
TEST(ChestContent, ChestsThatGiveNoCardKindsStillOpen) {
  for (const float newCardChance : {0.0f, 1.0f}) {
    SCOPED_TRACE(newCardChance);
    PopupRun run;
    run.EnterMenu(5, User{}, [newCardChance](MainSettings& tables) {
      for (MainSettings::Chest& chest : tables.chests) chest.cardTypeCount = 0;
      tables.newCardDropChance = newCardChance;
    });
    run.TheMenu().OpenChest(ChestType::Bronze);
    run.StepFrames(1);
    run.Press("ChestPopup");
    run.StepSeconds(Menu::ChestOpeningReveal::SHAKE_SECONDS + 0.1);
    for (int press = 0; press < 3 && !run.Opening()._finishPopup->activeSelf(); ++press) run.Press("CardsPopup");
    EXPECT_TRUE(run.Opening()._finishPopup->activeSelf());
    run.Press("Collect");
    EXPECT_FALSE(run.Opening().gameObject().activeSelf());
  }
}

// The first chest of a new player completes the chest step of the tutorial, once.
class TutorialChestTest : public PopupTest {};

TEST(TutorialChest, TheChestStepMovesTheTutorialToRegistrationOnceAndLogsOnce) {
  struct Case {
    int stage, after;
    std::vector<std::string> events;
  };
  const Case cases[] = {{2, 4, {"tutorial_ChestOpening_complete"}}, {5, 5, {}}};
  for (const Case& c : cases) {
    PopupRun run;
    run.EnterMenu(c.stage);
    for (int chest = 0; chest < 2; ++chest) {
      run.TheMenu().OpenChest(ChestType::Silver);
      run.StepFrames(1);
      run.Opening().gameObject().SetActive(false);
    }
    EXPECT_EQ(static_cast<int>(SaveSystem::tutorialStage()), c.after) << c.stage;
    EXPECT_EQ(run.AnalyticsEvents(), c.events) << c.stage;
  }
}

TEST_F(TutorialChestTest, EscapeSkipsTheOpeningAndTheTutorialGoesOnToRegistration) {
  EnterMenu(2);
  const int gold = Profile().gold;
  Press("Prize");  // the road's first prize; the road opens with the menu at this stage
  ASSERT_TRUE(Opening().gameObject().activeSelf());
  EXPECT_FALSE(TheMenu()._registerPopup->activeSelf());
  Engine::KeyBinding::Press("Escape");
  EXPECT_FALSE(Opening().gameObject().activeSelf());
  EXPECT_TRUE(TheMenu()._registerPopup->activeSelf());
  EXPECT_GT(Profile().gold, gold);  // credited all the same
}

}  // namespace
}  // namespace Valdrenn::Testing
