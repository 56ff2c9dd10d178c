/*
 * Runs the menu as a player meets it: MenuRun stores a profile, boots the game and waits for the
 * menu scene, then the tests press buttons or keys and read the labels, popups, sounds and stored
 * values that follow. Where a test edits the profile in memory and calls an update method, it
 * checks what that call does at once. Where it steps a frame instead, it checks that the menu
 * notices the change by itself. Stored values are read after Settle, and time is stepped through
 * the runtime, so hours of waiting cost no real hours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/KeyBinding.h"
#include "engine/render/SpriteShapes.h"
#include "engine/time/Calendar.h"
#include "engine/time/Time.h"
#include "game/menu/ProfileUI.h"
#include "game/profile/SaveSystem.h"
#include "tests/game/menu/MenuTesting.h"

namespace Valdrenn::Testing {
namespace {

using Stage = SaveSystem::TutorialStage;

TEST(Menu, EntryOpensWhatTheTutorialStageAsksForAndShowsTheProfile) {
  struct Case {
    Stage stage;
    bool trophyRoad, registration;
  };
  // One row per outcome: the trophy road opens, the registration opens, or the home screen stays
  // bare. Both popups are checked in each row, so a stage that opened the wrong one, or both,
  // fails.
  const Case cases[] = {{Stage::ChestOpening, true, false}, {Stage::Register, false, true}, {Stage::Finish, false, false}};
  for (const Case& c : cases) {
    User user = MenuRun::Player();
    // Ties the flag to the Register row so that both states of the remove-ads button are met:
    // hidden in that row, shown in the other two.
    user.isRemoveAd = c.stage == Stage::Register;
    MenuRun run(user, static_cast<int>(c.stage));
    Menu::Menu& menu = run.Home();
    EXPECT_EQ(menu._trophyRoadPopup->activeSelf(), c.trophyRoad) << static_cast<int>(c.stage);
    EXPECT_EQ(menu._registerPopup->activeSelf(), c.registration) << static_cast<int>(c.stage);
    EXPECT_EQ(menu._removeAdsButton->activeSelf(), !user.isRemoveAd);
    EXPECT_EQ(Engine::Time::timeScale(), 1);
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(menu._userName->text, "Ravel");
    EXPECT_EQ(menu._goldCount->text, std::to_string(user.gold));
    EXPECT_EQ(menu._gemsCount->text, std::to_string(user.gem));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(menu._deckCardsUi[i]->CardId(), user.deck[i]);
  }
}

TEST(Menu, APriceIsPaidUpToTheHoldingsAndARefusalOpensTheShopAtItsSection) {
  struct Case {
    bool gems;
    int cost;
    bool paid;
  };
  // Each currency is tried at exactly the holdings and one above. With 20 held, a cost of 20 is
  // paid and leaves 0, while 21 is refused and leaves the 20 untouched.
  const Case cases[] = {{false, 20, true}, {false, 21, false}, {true, 20, true}, {true, 21, false}};
  for (const Case& c : cases) {
    User user = MenuRun::Player();
    // Both currencies hold the same amount, so the rows differ in nothing but the currency asked
    // for. Charging the wrong one shows up as 20 left where 0 is expected.
    user.gold = user.gem = 20;
    MenuRun run(user);
    Menu::Menu& menu = run.Home();
    std::vector<int> sections;
    // Added before the purchase, because the refusal asks for its section during the buying call.
    // The vector also records how often it was asked.
    menu.onShopSectionAsked.AddListener([&sections](int section) { sections.push_back(section); },
                                        Engine::Unowned);
    const bool paid = c.gems ? menu.TryBuyForGems(c.cost) : menu.TryBuyForGold(c.cost);
    run.StepFrames(1);
    const std::string name = std::string(c.gems ? "gems " : "gold ") + std::to_string(c.cost);
    EXPECT_EQ(paid, c.paid) << name;
    EXPECT_EQ(c.gems ? SaveSystem::Gems() : SaveSystem::Gold(), c.paid ? 0 : 20) << name;
    EXPECT_EQ((c.gems ? menu._gemsCount : menu._goldCount)->text, c.paid ? "0" : "20") << name;
    EXPECT_EQ(menu.ShopPanel->activeSelf(), !c.paid) << name;
    // A payment must ask for no section at all, and a refusal for exactly one: 2 for gems, 3 for
    // gold.
    EXPECT_EQ(sections, c.paid ? std::vector<int>{} : std::vector<int>{c.gems ? 2 : 3}) << name;
    Engine::CanvasGroup& message = *(c.gems ? menu._notEnoughGemMessage : menu._notEnoughGoldMessage);
    EXPECT_EQ(message.alpha() > 0, !c.paid) << name;
    // The checks above read memory and the screen; the next one reads the stored profile, so the
    // write is given time to land first. After a refusal the store must still hold 20.
    run.Settle();
    EXPECT_EQ(run.Read(run.ProfilePath(c.gems ? "gem" : "gold")), c.paid ? 0 : 20) << name;
  }
}

// Real time, whatever the game's time does: seven steps of 0.15 every 0.05 s (or every frame, when frames are
// longer), a hold of 2 s, and seven steps down.
TEST(Menu, ANotEnoughMessageFadesInHoldsAndFadesOutInRealTime) {
  // The first frame length is shorter than the 0.05 s step and the other two are longer, so both
  // ways of pacing the fade are covered.
  for (const double frame : {1.0 / 60, 0.1, 0.25}) {
    MenuRun run;
    Engine::CanvasGroup& message = *run.Home()._notEnoughGoldMessage;
    run.Home().ShowNotEnoughGoldMessage();
    // Stops game time right after the message is shown. A fade that counted game time would stay
    // at its first step, and the waits below would run to their limit.
    Engine::Time::SetTimeScale(0);
    EXPECT_FLOAT_EQ(message.alpha(), 0.15f) << "the first step comes at once";
    // The time one step really takes: 0.05 s at 1/60 s frames, but 0.1 s or 0.25 s when a single
    // frame is already longer than the step.
    const double step = std::max(frame, 0.05);
    // Steps the game until the condition holds and returns the real time that took. The limit of
    // 10 s turns a fade that never gets there into a failed comparison instead of an endless loop.
    const auto stepUntil = [&](auto done) {
      const double start = Engine::Time::realtimeSinceStartup();
      while (!done() && Engine::Time::realtimeSinceStartup() - start < 10) run.runtime.Step(frame);
      return Engine::Time::realtimeSinceStartup() - start;
    };
    // Seven steps of 0.15 make 1.05 and so reach full alpha. The first was taken when the message
    // was shown, which leaves six: 0.3 s at the shortest frame. One frame of tolerance covers
    // where the frames happen to fall.
    EXPECT_NEAR(stepUntil([&] { return message.alpha() >= 1; }), 6 * step, frame + 1e-6) << frame;
    // Alpha falls below 1 with the first step down, which comes one step after the 2 s hold, so
    // about 2.05 s at the shortest frame.
    EXPECT_NEAR(stepUntil([&] { return message.alpha() < 1; }), 2 + step, frame + 1e-6) << frame;
    // The wait before this one already took the first of the seven steps down, so six remain.
    EXPECT_NEAR(stepUntil([&] { return message.alpha() <= 0; }), 6 * step, frame + 1e-6) << frame;
  }
}

TEST(Menu, TheGemMessageHidesTheGoldMessageAtOnce) {
  MenuRun run;
  Menu::Menu& menu = run.Home();
  menu.ShowNotEnoughGoldMessage();
  // One second falls inside the hold: the fade in is done after about 0.3 s and the fade out
  // starts after more than 2 s. The gold message is therefore at full alpha when the gem message
  // replaces it.
  run.runtime.StepSeconds(1);
  ASSERT_FLOAT_EQ(menu._notEnoughGoldMessage->alpha(), 1);
  menu.ShowNotEnoughGemMessage();
  EXPECT_FLOAT_EQ(menu._notEnoughGoldMessage->alpha(), 0);
  EXPECT_FLOAT_EQ(menu._notEnoughGemMessage->alpha(), 0.15f);
  // Longer than a whole message, which at 0.05 s steps takes 0.3 + 2.05 + 0.3 = 2.65 s, so the gem
  // message has run its course too.
  run.runtime.StepSeconds(3);
  EXPECT_FLOAT_EQ(menu._notEnoughGoldMessage->alpha(), 0) << "its fade was stopped";
  EXPECT_FLOAT_EQ(menu._notEnoughGemMessage->alpha(), 0);
}

TEST(Menu, TheRatingSliderShowsTheWayToTheNextPrizeOrAPrizeWaiting) {
  struct Case {
    std::vector<int> prizes;
    std::vector<bool> claimed;
    int rating;
    float slider;
    bool badge;
  };
  // With nothing waiting, the slider is the share of the way from the last prize reached to the
  // next: at 70 between 50 and 100 it is 20/50 = 0.4, and at 50 it is 0. A prize reached but not
  // claimed overrides that with a full slider and the badge. Ratings below the first prize,
  // negative ones included, give 0, and two prizes at the same rating must not upset the division.
  const Case cases[] = {
      {{0, 100}, {true, false}, 120, 1, true},
      {{0, 50, 100}, {true, true, false}, 50, 0, false},
      {{0, 50, 100}, {true, true, false}, 70, 0.4f, false},
      {{0, 50, 100}, {true, true, false}, 100, 1, true},  // a prize just reached waits
      {{0, 50, 100}, {true, false, false}, 70, 1, true},  // an earlier prize still waits
      {{0, 50, 100}, {true}, 70, 1, true},                // a profile that lacks the flag has not claimed it
      {{0, 50}, {true, true}, 70, 1, false},              // past the last prize, every one claimed
      {{10, 50}, {false, false}, 0, 0, false},
      {{10, 50}, {false, false}, -30, 0, false},
      {{0, 0, 40}, {true, true, false}, 0, 0, false},
  };
  MenuRun run;
  for (const Case& c : cases) {
    // The prize table is replaced for each row while the same menu stays up, so the slider has to
    // be worked out from the current table and not from one read at start-up.
    MainSettings::Instance->prizes.clear();
    for (int rating : c.prizes) MainSettings::Instance->prizes.push_back({MainSettings::ChestType::Bronze, rating});
    run.Manager().userData->prizes = c.claimed;
    run.Manager().userData->rating = c.rating;
    // Called directly, so the slider, badge and rating text are expected without a frame in
    // between.
    run.Home().UpdateUserInfo();
    EXPECT_FLOAT_EQ(run.Home()._userRatingSlider->value(), c.slider) << c.rating;
    EXPECT_EQ(run.Home()._prizeNotify->activeSelf(), c.badge) << c.rating;
    EXPECT_EQ(run.Home()._userRating->text, std::to_string(c.rating));
  }
}

TEST(Menu, TheHomeScreenShowsThePlayersArenaAndTheRatingOfTheNext) {
  struct Case {
    int rating;
    const char* arena;
    const char* sprite;
    const char* next;
  };
  // The ratings 199 and 200 stand on either side of a border: an arena begins at its own rating,
  // not one above it. At 5000 there is no next arena, so the text changes its form instead of
  // naming a number.
  const Case cases[] = {{0, "Meadow Camp", "arenas/meadow", "Next arena at 200"},
                        {199, "Meadow Camp", "arenas/meadow", "Next arena at 200"},
                        {200, "Stone Bridge", "arenas/bridge", "Next arena at 500"},
                        {5000, "Frost Keep", "arenas/frost", "The highest arena"}};
  MenuRun run;
  for (const Case& c : cases) {
    run.Manager().userData->rating = c.rating;
    // The rating was changed in memory without telling the menu; a single frame must be enough for
    // it to show the new arena.
    run.StepFrames(1);
    EXPECT_EQ(run.Home()._arenaName->text, c.arena) << c.rating;
    EXPECT_EQ(run.Home()._arenaImage->sprite, c.sprite) << c.rating;
    EXPECT_EQ(run.Home()._arenaNext->text, c.next) << c.rating;
    EXPECT_NE(Engine::SpriteShapes::Find(c.sprite), nullptr) << "the arena's picture is drawn";
  }
}

// Calendar seconds of 2030-01-01 00:00 UTC: beyond 32 bits' reach of 2038 as the profile keeps them.
constexpr std::int64_t NEW_YEAR = 1'893'456'000;

// The free chest waits four hours after each opening, in real time at any frame length, counting down on the home
// screen; it is drawn and credited as every chest is.
TEST(Menu, TheFreeChestOpensEveryFourHoursAndCountsDownTheWait) {
  // The same texts are expected at both frame lengths, which holds only if the wait is measured by
  // the calendar and not by counting frames.
  for (const double frame : {1.0 / 60, 0.25}) {
    SCOPED_TRACE(frame);
    MenuRun run;  // a profile that never opened one
    // Pins the calendar to a known second, so that the stored opening time can be compared
    // exactly. MenuRun's destructor puts it back on the system clock for the tests that follow.
    Engine::Calendar::Set(NEW_YEAR);
    run.StepFrames(1);
    Menu::Menu& home = run.Home();
    EXPECT_EQ(home._freeChestTime->text, "Open!");
    EXPECT_TRUE(home._freeChestReady->activeSelf());
    const int gold = SaveSystem::Gold();

    MenuRun::ButtonNamed("FreeChest").Click();
    EXPECT_TRUE(home._chestOpening->activeSelf());
    EXPECT_EQ(home.currentChest, MainSettings::Instance->freeChest.type);
    EXPECT_GT(SaveSystem::Gold(), gold) << "drawn and credited by the chest rules";
    EXPECT_EQ(SaveSystem::FreeChestTime(), NEW_YEAR);
    Engine::KeyBinding::Press("Escape");
    // No time has been stepped since the chest opened, so the full wait is still shown.
    EXPECT_EQ(home._freeChestTime->text, "4:00:00");
    EXPECT_FALSE(home._freeChestButton->interactable);
    EXPECT_FALSE(home._freeChestReady->activeSelf());
    // Sixty-one seconds make both the minutes and the seconds borrow: 14400 - 61 = 14339 s, which
    // is 3:58:59.
    run.runtime.StepSeconds(61, frame);
    EXPECT_EQ(home._freeChestTime->text, "3:58:59");
    // The key is tried besides the disabled button, since a shortcut could get past a button that
    // merely looks disabled. The opening time must not move either, or each early press would
    // start the wait afresh.
    Engine::KeyBinding::Press("F");  // not yet: nothing opens, nothing changes
    EXPECT_FALSE(home._chestOpening->activeSelf());
    EXPECT_EQ(SaveSystem::FreeChestTime(), NEW_YEAR);

    // Brings the total to 14398 s, two short of the four hours. The last two seconds are then
    // stepped one at a time at the tested frame length, to meet 0:00:01 and the opening itself.
    run.runtime.StepSeconds(4 * 3600 - 61 - 2, 0.25);  // the hours between, in quarter-second frames
    run.runtime.StepSeconds(1, frame);
    EXPECT_EQ(home._freeChestTime->text, "0:00:01");
    run.runtime.StepSeconds(1, frame);
    EXPECT_EQ(home._freeChestTime->text, "Open!");
    run.Settle();
    EXPECT_EQ(run.Read(run.ProfilePath("freeChestTime")), NEW_YEAR);
  }
}

TEST(Menu, AFreeChestOpenedLaterThanNowHoldsNothingBack) {
  User user = MenuRun::Player();
  // Taken at face value, this would make the wait five hours: one until the stored time and four
  // after it. A time in the future is treated as no wait instead.
  user.freeChestTime = NEW_YEAR + 3600;  // the clock was turned back since
  MenuRun run(user);
  Engine::Calendar::Set(NEW_YEAR);
  run.StepFrames(1);
  EXPECT_EQ(run.Home()._freeChestTime->text, "Open!");
  EXPECT_EQ(Menu::Menu::Countdown(4 * 3600 - 1), "3:59:59");
  // Hours are not folded into days, and minutes and seconds keep two digits: 360065 s is 100
  // hours, 1 minute and 5 seconds.
  EXPECT_EQ(Menu::Menu::Countdown(100 * 3600 + 65), "100:01:05");
}

TEST(Menu, TheExperienceTextShowsTheStepToTheNextLevelAndTheExperienceAloneAtTheTop) {
  struct Case {
    int level, experience;
    const char* text;
    float slider;
  };
  // At level 1 the step is 20, so 10 fills half the slider. Level 15 is the top and has no next
  // step, so the experience stands alone and the slider is full.
  const Case cases[] = {{1, 10, "10/20", 0.5f}, {2, 0, "0/30", 0}, {15, 7, "7", 1}};
  MenuRun run;
  for (const Case& c : cases) {
    run.Manager().userData->level = c.level;
    run.Manager().userData->experience = c.experience;
    run.Home().UpdateUserInfo();
    EXPECT_EQ(run.Home()._userExperience->text, c.text);
    EXPECT_FLOAT_EQ(run.Home()._userExperienceSlider->value(), c.slider) << c.level;
    EXPECT_EQ(run.Home()._userLevel->text, std::to_string(c.level));
  }
}

TEST(Menu, TheUpgradeBadgeCountsOwnedCardsBelowTheTopLevelWithTheCopiesTheyNeed) {
  {
    // The braces end this run before the second one boots, as both reach the menu through the same
    // static instance. A card at the top level, however many copies it has, must leave the badge
    // hidden and not showing 0.
    User none = MenuRun::Player();
    none.cards[2] = {15, 99999};
    MenuRun without(none);
    EXPECT_FALSE(without.Home()._notifyCards->activeSelf());
  }
  // Of the five cards set here two count, the first and the seventh. The others each fail one
  // condition: too few copies, the top level, or not collected.
  User user = MenuRun::Player();
  user.cards[0] = {1, 20};      // needs 20: ready
  user.cards[1] = {1, 19};      // one short
  user.cards[2] = {15, 99999};  // at the top level: never ready
  user.cards[5] = {0, 50};      // not collected
  user.cards[6] = {2, 31};      // needs 30: ready
  MenuRun run(user);
  EXPECT_TRUE(run.Home()._notifyCards->activeSelf());
  EXPECT_EQ(run.Home()._notifyCardsText->text, "2");
}

// Every figure of the home screen as the profile says it should read.
void ExpectHomeShowsTheProfile(MenuRun& run, const std::string& after) {
  // Names the moment of the check in each failure, since one test calls this helper several times.
  SCOPED_TRACE(after);
  Menu::Menu& home = run.Home();
  const User& profile = *run.Manager().userData;
  EXPECT_EQ(home._goldCount->text, std::to_string(profile.gold));
  EXPECT_EQ(home._gemsCount->text, std::to_string(profile.gem));
  // Counts the ready cards here from the profile and the upgrade table, so the badge is compared
  // with a separate reckoning and not with the menu's own.
  int ready = 0;
  const std::vector<int>& copies = MainSettings::Instance->CARD_UPGRADE_CARDS_COUNT;
  for (const User::Card& card : profile.cards) {
    // The level is tested before the table is read, and that order matters: level 0 would turn
    // into the index -1, which the cast makes enormous. The copies needed at level n stand at n -
    // 1.
    ready += card.level >= 1 && card.level < 15 && card.cardsCount >= copies[static_cast<std::size_t>(card.level - 1)];
  }
  EXPECT_EQ(home._notifyCards->activeSelf(), ready > 0);
  // A hidden badge may keep an old number, so its text is compared only while it shows.
  if (ready > 0) {
    EXPECT_EQ(home._notifyCardsText->text, std::to_string(ready));
  }
  for (std::size_t slot = 0; slot < 4; ++slot) {
    const Menu::CardUI& tile = *home._deckCardsUi[slot];
    // Card ids count from 1 and the profile's cards from 0, so card 4 is at index 3. Callers must
    // keep valid ids in the deck, and deck cards of level 1 or higher, or this and the lookup of
    // the copies needed read outside their vectors.
    const User::Card& card = profile.cards[static_cast<std::size_t>(profile.deck[slot] - 1)];
    EXPECT_EQ(tile.CardId(), profile.deck[slot]) << slot;
    EXPECT_EQ(tile._levelText->text, "Lvl. " + std::to_string(card.level)) << slot;
    const int need = copies[static_cast<std::size_t>(card.level - 1)];
    EXPECT_EQ(tile._cardCountText->text, std::to_string(card.cardsCount) + "/" + std::to_string(need)) << slot;
  }
}

TEST(Menu, EveryFigureOfTheHomeScreenFollowsTheProfileWithoutARestart) {
  User user = MenuRun::Player();
  user.gold = 100;
  user.gem = 100;
  user.cards[0] = {1, 20};  // ready to upgrade
  MenuRun run(user);
  ExpectHomeShowsTheProfile(run, "entry");

  // The collection opens on the first deck place, so the upgrade button acts on card 1, the one
  // given enough copies above, without a card being picked first.
  run.OpenCollection()._upgradeButton->Click();
  run.TopBar()._closeButton1->Click();
  run.StepFrames(1);
  ExpectHomeShowsTheProfile(run, "an upgrade");
  // The upgrade used up the one ready card, so the badge has to go.
  EXPECT_FALSE(run.Home()._notifyCards->activeSelf());

  // A chest for gems, giving copies of every deck card: the tiles and the badge take them at once.
  MainSettings::Instance->chests[0].cardTypeCount = 4;
  // These settings steer the draw: four kinds of card, no new ones, and an arena that holds just
  // the deck's cards, so the copies can go nowhere but to the four tiles being checked.
  MainSettings::Instance->chests[0].cardCount = 40;
  MainSettings::Instance->newCardDropChance = 0;
  MainSettings::Instance->arenas = {{0, {1, 2, 3, 4}}};
  MenuRun::ButtonNamed("Shop").Click();
  MenuRun::ButtonNamed("Bronze Chest").Click();
  run.StepFrames(1);
  // Checked before the chest screen closes, so the home screen behind it has to follow the credit
  // itself and not the closing.
  ExpectHomeShowsTheProfile(run, "a chest, while it is shown");
  Engine::KeyBinding::Press("Escape");
  run.StepFrames(1);
  ExpectHomeShowsTheProfile(run, "a chest");
  EXPECT_EQ(run.Home()._notifyCardsText->text, "4") << "32 copies or more of each deck card";

  // A change the menu was not told of.
  run.Manager().userData->gold = 7;
  // The deck edits after this swap the first and last places, so each card is still in the deck
  // once while two tiles must change their card. The level change reaches a tile whose place stays
  // the same.
  run.Manager().userData->cards[1].level = 2;
  run.Manager().userData->deck[3] = 1;
  run.Manager().userData->deck[0] = 4;
  run.StepFrames(1);
  ExpectHomeShowsTheProfile(run, "a change behind the menu's back");
}

TEST(Menu, ThePlayerBlockOpensTheProfileWithTheRecordKeptInTheProfile) {
  User user = MenuRun::Player();
  user.rating = 300;
  user.bestRating = 350;
  user.battlesCount = 12;
  user.winsCount = 8;
  // Card 9 joins the four of the deck, which gives the 5 of the expected "5 / 15".
  user.cards[8].level = 1;
  MenuRun run(user);
  MenuRun::ButtonNamed("UserInfo").Click();
  run.StepFrames(1);
  Menu::ProfileUI& profile = *Engine::World::Current().FindObjectOfType<Menu::ProfileUI>();
  // Reads the labels anew at each call, in the order of the expected list. The win share there is
  // 8 of 12, or 66.7, rounded to 67%.
  const auto shown = [&profile] {
    return std::vector<std::string>{profile.nameText->text,       profile.levelText->text,   profile.ratingText->text,
                                    profile.bestRatingText->text, profile.battlesText->text, profile.winsText->text,
                                    profile.winShareText->text,   profile.cardsText->text};
  };
  EXPECT_EQ(shown(), (std::vector<std::string>{"Ravel", "Level 1", "300", "350", "12", "8", "67%", "5 / 15"}));
  run.Manager().userData->battlesCount = 13;
  run.StepFrames(1);
  EXPECT_EQ(profile.battlesText->text, "13") << "it follows the profile";
  Engine::KeyBinding::Press("Escape");
  EXPECT_FALSE(profile.gameObject().activeSelf());

  // With no battles the share would be a division by zero, so a dash is expected. It has to be
  // there on opening, as no frame is stepped after the click.
  run.Manager().userData->battlesCount = 0;
  run.Manager().userData->winsCount = 0;
  MenuRun::ButtonNamed("UserInfo").Click();
  EXPECT_EQ(profile.winShareText->text, "-") << "no share before the first battle";
}

// Start-up refuses such a stored deck; one changed in memory still never takes the menu down.
TEST(Menu, DeckIdsOutsideTheCatalogueAreShownMissingAndLogged) {
  MenuRun run;
  // Ids start at 1, so 0 lies below the catalogue and 99 above it. The valid ids between them show
  // that one bad place does not spoil its neighbours.
  run.Manager().userData->deck = {0, 2, 99, 4};
  run.Home().UpdateDeckView();
  for (int slot : {0, 2}) {
    Menu::CardUI& tile = *run.Home()._deckCardsUi[static_cast<std::size_t>(slot)];
    EXPECT_TRUE(tile._notFound->activeSelf()) << slot;
    // The icon and level are hidden as well, or the tile would go on showing parts of the card
    // that stood there before.
    EXPECT_FALSE(tile._iconImage->enabled()) << slot;
    EXPECT_FALSE(tile._level->activeSelf()) << slot;
  }
  EXPECT_EQ(run.Home()._deckCardsUi[1]->CardId(), 2);
  EXPECT_TRUE(run.log.Contains("deck place 2: card 99 is not in the catalogue; shown as missing"));
  Menu::Heroes_PopupUI& collection = run.OpenCollection();  // opens on deck place 0, which is missing
  EXPECT_TRUE(collection._cardsInDeckUi[0]->_notFound->activeSelf());
  EXPECT_EQ(collection._cardsInDeckUi[3]->CardId(), 4);
}

TEST(Menu, TheTopBarServesEachPopupAndItsCloseButtonsRestoreIt) {
  MenuRun run;
  Menu::TopBarUi& bar = run.TopBar();
  // The order of the flags is player block, gold and gems, close button, settings button; the
  // expected lists below follow it.
  const auto shown = [&bar] {
    return std::vector<bool>{bar._userInfo->activeSelf(), bar._goldAndGems->activeSelf(),
                             bar._closeButton1->gameObject().activeSelf(), bar._settingButton->activeSelf()};
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, true}));
  struct Case {
    const char* button;
    Engine::GameObject* popup;
    std::vector<bool> bar;
  };
  const Case cases[] = {
      {"Collection", nullptr, {false, true, true, false}},  // made when first shown; checked below
      {"Shop", run.Home().ShopPanel.Get(), {false, true, true, false}},
      {"TrophyRoad", run.Home()._trophyRoadPopup.Get(), {false, false, true, false}},
  };
  for (const Case& c : cases) {
    // Both close buttons are tried on each popup, since either must close whichever popup is open
    // and bring the bar back at once, without a frame in between.
    for (Engine::Button* close : {bar._closeButton1, bar._closeButton2}) {
      MenuRun::ButtonNamed(c.button).Click();
      run.StepFrames(1);
      EXPECT_EQ(shown(), c.bar) << c.button;
      close->Click();
      EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, true})) << c.button;
      if (c.popup) {
        EXPECT_FALSE(c.popup->activeSelf()) << c.button;
      }
    }
  }
  EXPECT_FALSE(Menu::Heroes_PopupUI::Instance->gameObject().activeSelf());
  // Three popups, each opened once per close button, make six openings with one sound and six
  // closings with the other.
  EXPECT_EQ(MenuRun::Plays("click"), 6);
  EXPECT_EQ(MenuRun::Plays("click_soft"), 6);
}

// Every way out of a popup clicks the same, by its close button or by Escape.
TEST(Menu, EveryCloseClicksTheSameByItsButtonOrByEscape) {
  MenuRun run;
  struct Case {
    const char* opens;   // the home screen's button that opens the popup
    const char* closes;  // the button that closes it; Escape otherwise
  };
  const Case cases[] = {{"SettingsButton", "Close"}, {"SettingsButton", nullptr}, {"Collection", "Back"},
                        {"Collection", nullptr},     {"Shop", nullptr},           {"TrophyRoad", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.opens) + (c.closes ? " closed by its button" : " closed by Escape"));
    MenuRun::ButtonNamed(c.opens).Click();
    run.StepFrames(1);
    // Drops the sound of opening, so that what is counted below comes from the closing alone. The
    // count over all sounds then catches a close that plays twice or adds another sound.
    Engine::Audio::recording().Clear();
    if (c.closes) {
      MenuRun::ButtonNamed(c.closes).Click();
    } else {
      ASSERT_TRUE(Engine::KeyBinding::Press("Escape"));
    }
    EXPECT_EQ(Engine::Audio::recording().plays().size(), 1u);
    EXPECT_EQ(MenuRun::Plays("click_soft"), 1);
    EXPECT_TRUE(MenuRun::ButtonNamed("Battle").IsInteractable()) << "back on the home screen";
  }
  // Opened by a direct call, as this check is about the way out: Escape during a chest opening
  // must sound like any other close.
  run.Home().OpenChest(MainSettings::ChestType::Bronze);
  Engine::Audio::recording().Clear();
  ASSERT_TRUE(Engine::KeyBinding::Press("Escape"));
  EXPECT_FALSE(run.Home()._chestOpening->activeSelf());
  EXPECT_EQ(MenuRun::Plays("click_soft"), 1) << "skipping a chest opening closes it";
}

TEST(Menu, OpenChestShowsTheChestScreenForThatChest) {
  MenuRun run;
  // Gold is asked for by name, so a screen that always showed one fixed chest would be caught by
  // the comparison below.
  run.Home().OpenChest(MainSettings::ChestType::Gold);
  EXPECT_TRUE(run.Home()._chestOpening->activeSelf());
  EXPECT_EQ(run.Home().currentChest, MainSettings::ChestType::Gold);
  Engine::KeyBinding::Press("Escape");
  EXPECT_FALSE(run.Home()._chestOpening->activeSelf());
}

TEST(Menu, TheBattleButtonStartsABattle) {
  MenuRun run;
  MenuRun::ButtonNamed("Battle").Click();
  // The click only starts the change of scene, so frames are stepped until the battle scene is
  // active or the limit is reached.
  EXPECT_TRUE(run.StepUntilScene(Scenes::BATTLE_SCENE));
  EXPECT_EQ(MenuRun::Plays("click"), 1);
}

}  // namespace
}  // namespace Valdrenn::Testing
