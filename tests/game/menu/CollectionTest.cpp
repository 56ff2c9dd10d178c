/*
 * Starts the menu with a prepared profile for each case, opens the collection and compares its
 * tiles, info panel, deck places and pointers with the profile and the game tables. Most tests act
 * through button clicks or the popup's own methods, then check the views, SaveSystem and, after
 * Settle(), the stored profile. Card ids count from 1 while the tile, table and profile arrays
 * count from 0, hence the many `id - 1`. The profile goes into MenuRun when it is built, so a case
 * that needs another profile builds another run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "game/core/MainSettings.h"
#include "game/profile/SaveSystem.h"
#include "tests/game/menu/MenuTesting.h"

namespace Valdrenn::Testing {
namespace {

using Menu::CardUI;
using Menu::Heroes_PopupUI;

// Each case puts one card into the profile and reads its tile. Cards 5 and 9 are used because they
// are outside the starting deck, so their collection tiles are the ones on view.
TEST(Collection, TilesShowTheNameOwnershipLevelCopiesAndTheLockWithItsRating) {
  struct Case {
    const char* name;
    int card, level, copies, rating;
    bool owned, lock;
    const char* count;  // the copies, or the not-owned band's words
    // Copies divided by the copies needed, held at 1: 19 of 20 gives 0.95, while 45 of 30 still
    // gives 1. At the top level it is 1 whatever the copies.
    float slider;
    Engine::Color fill;
  };
  // `none` only fills the column for cards not owned; their loop pass ends before the fill colour
  // is compared.
  const Engine::Color green = CardUI::_canUpdateColor, blue = CardUI::_canNotUpdateColor, none{};
  // The first two cases stand on either side of the arena's limit: at 199 the tile is locked and
  // shows the 200 it needs, at 200 the lock is gone and the tile points to chests. The same is
  // done for copies with 19 and 20.
  const Case cases[] = {
      {"closed arena", 5, 0, 0, 199, false, true, "200", 0, none},
      {"arena opens at the rating", 5, 0, 0, 200, false, false, "In chests", 0, none},
      {"enough copies", 9, 1, 20, 0, true, false, "20/20", 1, green},
      {"one copy short", 9, 1, 19, 0, true, false, "19/20", 0.95f, blue},
      {"more than needed", 9, 2, 45, 0, true, false, "45/30", 1, green},
      {"top level", 9, 15, 3, 0, true, false, "MAX", 1, green},
  };
  for (const Case& c : cases) {
    User user = MenuRun::Player();
    user.rating = c.rating;
    user.cards[static_cast<std::size_t>(c.card - 1)] = {c.level, c.copies};
    MenuRun run(user);
    CardUI& tile = *run.OpenCollection()._cardsNotInDeckUi[static_cast<std::size_t>(c.card - 1)];
    EXPECT_EQ(tile.CardId(), c.card) << c.name;
    EXPECT_EQ(tile._notFound->activeSelf(), !c.owned) << c.name;
    EXPECT_EQ(tile._level->activeSelf(), c.owned) << c.name;
    EXPECT_EQ(tile._cardCountSlider->gameObject().activeSelf(), c.owned) << c.name;
    EXPECT_EQ(tile._iconLock->activeSelf(), c.lock) << c.name;
    const Engine::Color tint = c.owned ? Engine::Color::white() : CardUI::NOT_OWNED_TINT;
    EXPECT_EQ(tile._iconImage->color, tint) << c.name;
    EXPECT_EQ(tile._frameImage->color, tint) << c.name;
    const Card& card = MainSettings::Instance->cards[static_cast<std::size_t>(c.card - 1)];
    EXPECT_EQ(tile._iconImage->sprite, card.icon) << c.name;
    EXPECT_EQ(tile._nameText->text, card.name) << c.name;
    // A card not owned shows the band in place of level, slider and copies, so the checks after
    // this block do not apply to it.
    if (!c.owned) {
      EXPECT_EQ(tile._notFoundText->text, c.count) << c.name;
      EXPECT_EQ(tile._lockTrophy->activeSelf(), c.lock) << c.name;
      continue;
    }
    EXPECT_EQ(tile._levelText->text, "Lvl. " + std::to_string(c.level)) << c.name;
    EXPECT_EQ(tile._cardCountText->text, c.count) << c.name;
    EXPECT_FLOAT_EQ(tile._cardCountSlider->value(), c.slider) << c.name;
    EXPECT_EQ(tile._cardCountFill->color, c.fill) << c.name;
  }
}

TEST(Collection, FramesFollowRarityAndTheCounterCountsOwnedCards) {
  User user = MenuRun::Player();
  // Index 10 is card 11. With the four deck cards it makes the 5 owned cards that the counter
  // shows out of 15.
  user.cards[10] = {1, 0};  // a gold card
  MenuRun run(user);
  Heroes_PopupUI& collection = run.OpenCollection();
  const MainSettings& tables = *MainSettings::Instance;
  EXPECT_EQ(collection._cardsNotInDeckUi[0]->_frameImage->sprite, tables.bronzeCard);
  EXPECT_EQ(collection._cardsNotInDeckUi[4]->_frameImage->sprite, tables.silverCard);
  EXPECT_EQ(collection._cardsNotInDeckUi[10]->_frameImage->sprite, tables.goldCard);
  EXPECT_EQ(collection.collectedCardsCount->text, "<color=#F8913F>5</color> / 15");
  // The collection holds a tile for deck cards too, but hides it: indexes 0 to 3 are cards 1 to 4,
  // the starting deck.
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(collection._cardsNotInDeckUi[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i >= 4)
        << "deck cards stand apart";
  }
  EXPECT_EQ(collection.currentCardId, 1) << "opens on the first deck card";
  EXPECT_TRUE(collection._cardsInventory->activeSelf());
  EXPECT_FALSE(collection._choosePlaceInDeck->activeSelf());
}

// One run shows four cards in turn, so each ShowCardInfo must also clear what the card before it
// left on the panel.
TEST(Collection, TheInfoPanelShowsLevelGainsAndTheControlsThatApply) {
  User user = MenuRun::Player();
  // Pairs are level and copies: card 1 is at the top level, card 2 has the 20 copies that level 1
  // asks for, and card 9 is short of copies at level 3. Card 12 is left as the player has it, not
  // owned.
  user.cards[0] = {15, 0};
  user.cards[1] = {1, 20};
  user.cards[8] = {3, 10};
  MenuRun run(user);
  // Set before the panel is opened, so that a fraction is shown: 1.5 must read "1.5 sec".
  MainSettings::Instance->cards[8].stats.spawnCooldown = 1.5f;
  Heroes_PopupUI& panel = run.OpenCollection();
  // Health and damage of a card at a level, worked out from the tables, so the checks hold when
  // the balance figures change.
  const auto at = [](int id, int level) {
    const UnitStats& stats = MainSettings::Instance->cards[static_cast<std::size_t>(id - 1)].stats;
    return std::pair{MainSettings::ValueInLevel(stats.health, level), MainSettings::ValueInLevel(stats.damage, level)};
  };
  // The text for a figure that an upgrade raises: 100 now and 110 next gives "100 <color=#52D34C>
  // +10 </color>". The spaces are part of the expected text.
  const auto gain = [](int now, int next) {
    return std::to_string(now) + " <color=#52D34C> +" + std::to_string(next - now) + " </color>";
  };

  // The top level: plain figures, no upgrade; in the deck, so no select either.
  panel.ShowCardInfo(1);
  EXPECT_EQ(panel.level->text, "Level 15");
  EXPECT_EQ(panel.health->text, std::to_string(at(1, 15).first));
  EXPECT_EQ(panel.attack->text, std::to_string(at(1, 15).second));
  EXPECT_FALSE(panel._upgradeButton->gameObject().activeSelf());
  EXPECT_FALSE(panel._selectButton->activeSelf());

  // Enough copies: the upgrade can be pressed, and shows its price and the next level's gains.
  panel.ShowCardInfo(2);
  EXPECT_TRUE(panel._upgradeButton->gameObject().activeSelf());
  EXPECT_TRUE(panel._upgradeButton->interactable);
  EXPECT_EQ(panel.upgradeCost->text, "20");
  EXPECT_EQ(panel.health->text, gain(at(2, 1).first, at(2, 2).first));
  EXPECT_EQ(panel.attack->text, gain(at(2, 1).second, at(2, 2).second));

  // Short of copies, and out of the deck.
  panel.ShowCardInfo(9);
  EXPECT_FALSE(panel._upgradeButton->interactable);
  EXPECT_EQ(panel.upgradeCost->text, "75");
  EXPECT_TRUE(panel._selectButton->activeSelf());
  EXPECT_FALSE(panel._unlockableButton->activeSelf());
  EXPECT_EQ(panel.spawning->text, "1.5 sec");
  const Card& card = MainSettings::Instance->cards[8];
  EXPECT_EQ(panel.heroName->text, card.name);
  EXPECT_EQ(panel.info->text, card.description);
  EXPECT_EQ(panel.manaCost->text, std::to_string(card.stats.manaCost));
  EXPECT_EQ(panel.armySize->text, std::to_string(card.stats.sizeInArmy));
  EXPECT_EQ(panel.shopCardIcon->sprite, card.icon_shop);

  // Not owned: base figures, the locked mark, and no level left from the card before.
  panel.ShowCardInfo(12);
  EXPECT_EQ(panel.level->text, "");
  // A card not owned has level 0, and its figures are those that ValueInLevel gives for level 0.
  EXPECT_EQ(panel.health->text, std::to_string(at(12, 0).first));
  EXPECT_FALSE(panel._upgradeButton->gameObject().activeSelf());
  EXPECT_FALSE(panel._selectButton->activeSelf());
  EXPECT_TRUE(panel._unlockableButton->activeSelf());
}

// The shortfall is the need of the present level less what the player has. Level 1 asks for 20
// copies and 20 gold, level 2 for 30 copies and 35 gold: 23 copies at level 2 leave 7 missing, and
// 23 gold leaves 12.
TEST(Collection, TheInfoPanelSaysWhatAnUpgradeLacksAndHowALockedCardOpens) {
  struct Case {
    const char* name;
    int level, copies, gold, rating;
    // Follows the copies alone: with enough copies the button stays pressable even when gold is
    // short. It is not compared for a locked card or one at the top level.
    bool pressable;
    const char* shortfall;
    const char* wayIn;  // for a card not owned
  };
  const Case cases[] = {
      {"ready", 1, 20, 20, 0, true, "", ""},
      {"one copy short", 1, 19, 20, 0, false, "1 more copy needed", ""},
      {"copies short", 2, 23, 500, 0, false, "7 more copies needed", ""},
      {"gold short", 2, 30, 23, 0, true, "12 more gold needed", ""},  // the press opens the shop
      {"both short", 1, 2, 0, 0, false, "18 more copies and 20 more gold needed", ""},
      {"top level", 15, 0, 0, 0, false, "", ""},
      {"locked", 0, 0, 0, 199, false, "", "Opens at 200 trophies"},
      {"arena open", 0, 0, 0, 200, false, "", "Find it in chests"},
  };
  for (const Case& c : cases) {
    User user = MenuRun::Player();
    user.gold = c.gold;
    user.rating = c.rating;
    user.cards[4] = {c.level, c.copies};  // card 5, whose arena opens at 200
    MenuRun run(user);
    Heroes_PopupUI& panel = run.OpenCollection();
    // The collection opens on the first deck card, so card 5 has to be chosen before the panel
    // speaks of it.
    panel.ShowCardInfo(5);
    EXPECT_EQ(panel.upgradeShortfall->text, c.shortfall) << c.name;
    EXPECT_EQ(panel._unlockableButton->activeSelf(), c.level == 0) << c.name;
    if (c.level == 0) {
      EXPECT_EQ(panel._unlockableText->text, c.wayIn) << c.name;
    } else if (c.level < 15) {
      EXPECT_EQ(panel._upgradeButton->interactable, c.pressable) << c.name;
    }
  }
}

// A deck tile has two uses. After Select its click puts the chosen card into that place; otherwise
// it opens the tile's own card in the panel. The test clicks a deck tile in both states, and the
// second click must leave the deck as it is.
TEST(Collection, PuttingACardIntoTheDeckMovesTheFormerCardBack) {
  User user = MenuRun::Player();
  user.cards[8] = {1, 0};
  MenuRun run(user);
  Heroes_PopupUI& collection = run.OpenCollection();
  collection.ShowCardInfo(9);
  MenuRun::ButtonNamed("Select").Click();
  EXPECT_FALSE(collection._cardsInventory->activeSelf());
  EXPECT_TRUE(collection._choosePlaceInDeck->activeSelf());
  EXPECT_EQ(MenuRun::Plays("card_drag"), 1);

  // Places count from 0, so this is the third one: card 9 replaces card 3 and 1, 2, 3, 4 becomes
  // 1, 2, 9, 4.
  collection._cardsInDeckUi[2]->GetComponent<Engine::Button>()->Click();
  EXPECT_EQ(SaveSystem::GetDeck(), (std::vector<int>{1, 2, 9, 4}));
  EXPECT_EQ(collection._cardsInDeckUi[2]->CardId(), 9);
  EXPECT_FALSE(collection._cardsNotInDeckUi[8]->gameObject().activeSelf());
  EXPECT_TRUE(collection._cardsNotInDeckUi[2]->gameObject().activeSelf()) << "card 3 is back in the collection";
  EXPECT_EQ(run.Home()._deckCardsUi[2]->CardId(), 9) << "the menu's deck view follows";
  EXPECT_TRUE(collection._cardsInventory->activeSelf());
  EXPECT_FALSE(collection._choosePlaceInDeck->activeSelf());

  // Back in the collection view a deck tile opens its card again.
  collection._cardsInDeckUi[0]->GetComponent<Engine::Button>()->Click();
  EXPECT_EQ(collection.currentCardId, 1);
  EXPECT_EQ(SaveSystem::GetDeck(), (std::vector<int>{1, 2, 9, 4}));
  // The stored deck is read only after Settle(); the checks above see the profile in memory.
  run.Settle();
  EXPECT_EQ(run.Read(run.ProfilePath("deck")), Engine::Json::parse("[1,2,9,4]"));
}

// After every change: Use is offered exactly for the owned cards out of the deck, and the collection shows exactly
// those; one card never takes two places.
TEST(Collection, OneCardTakesOneDeckPlaceAndUseIsOfferedExactlyForCardsOutOfTheDeck) {
  User user = MenuRun::Player();
  user.cards[8] = {1, 0};
  user.cards[9] = {1, 0};
  MenuRun run(user);
  Heroes_PopupUI& collection = run.OpenCollection();
  // Compares the views with the deck that SaveSystem holds at that moment, so it can follow any
  // change. Tiles are checked for all six owned cards, but the Use button only for the card in the
  // panel, as there is one panel for all.
  const auto expectTheRule = [&](const char* after) {
    const std::vector<int> deck = SaveSystem::GetDeck();
    const int shown = collection.currentCardId;
    for (int id : {1, 2, 3, 4, 9, 10}) {
      const bool inDeck = std::find(deck.begin(), deck.end(), id) != deck.end();
      EXPECT_EQ(collection._cardsNotInDeckUi[static_cast<std::size_t>(id - 1)]->gameObject().activeSelf(), !inDeck)
          << after << ": tile of card " << id;
      if (id == shown) {
        EXPECT_EQ(collection._selectButton->activeSelf(), !inDeck) << after << ": Use of card " << id;
      }
    }
  };
  // Takes the player's path: open the card, press Use, click a deck place counted from 0. The
  // order matters, since without SelectCard() the click would only open the card in that place.
  const auto put = [&](int card, int place) {
    collection.ShowCardInfo(card);
    collection.SelectCard();
    collection._cardsInDeckUi[static_cast<std::size_t>(place)]->GetComponent<Engine::Button>()->Click();
  };
  put(9, 2);
  expectTheRule("card 9 in place 2");
  EXPECT_EQ(collection.currentCardId, 9) << "the info panel still shows the card, now as one of the deck";
  collection.SelectCard();  // a press the panel no longer offers
  // Card 9 already stands in place 2. If this click put it into place 3 as well, card 4 would be
  // lost and the deck would hold card 9 twice.
  collection._cardsInDeckUi[3]->GetComponent<Engine::Button>()->Click();
  EXPECT_EQ(SaveSystem::GetDeck(), (std::vector<int>{1, 2, 9, 4}));
  expectTheRule("card 9 chosen again");
  // Card 10 takes the place of card 9, so card 9 must return to the collection and be offered for
  // use again.
  put(10, 2);
  EXPECT_EQ(SaveSystem::GetDeck(), (std::vector<int>{1, 2, 10, 4}));
  expectTheRule("card 10 in the same place");
  run.Settle();
  EXPECT_EQ(run.Read(run.ProfilePath("deck")), Engine::Json::parse("[1,2,10,4]"));
}

// Level 1 to 2 costs 20 gold and 20 copies: 100 gold becomes 80 and 25 copies become 5. Level 2
// then asks for 30 copies and 35 gold, so the button can no longer be pressed with 5 copies.
TEST(Collection, AnUpgradeSpendsGoldAndCopiesAndRefreshesEveryView) {
  User user = MenuRun::Player();
  user.gold = 100;
  user.cards[0] = {1, 25};
  MenuRun run(user);
  Heroes_PopupUI& collection = run.OpenCollection();
  ASSERT_EQ(collection.currentCardId, 1);
  collection._upgradeButton->Click();

  EXPECT_EQ(SaveSystem::Gold(), 80);
  EXPECT_EQ(SaveSystem::GetCardLevel(1), 2);
  EXPECT_EQ(SaveSystem::GetCardCount(1), 5);
  EXPECT_EQ(MenuRun::Plays("buy"), 1);
  // Card 1 has three tiles: in the collection's deck row, in the collection itself, where it is
  // hidden while in the deck, and in the menu's deck view. The hidden one must be fresh too, since
  // it is shown again once the card leaves the deck.
  for (const Engine::Ref<CardUI>& tile :
       {collection._cardsInDeckUi[0], collection._cardsNotInDeckUi[0], run.Home()._deckCardsUi[0]}) {
    EXPECT_EQ(tile->_levelText->text, "Lvl. 2");
    EXPECT_EQ(tile->_cardCountText->text, "5/30");
  }
  EXPECT_EQ(collection.level->text, "Level 2");
  EXPECT_EQ(collection.upgradeCost->text, "35");
  EXPECT_FALSE(collection._upgradeButton->interactable);
  EXPECT_EQ(run.Home()._goldCount->text, "80");
  run.Settle();
  EXPECT_EQ(run.Read(run.ProfilePath("gold")), 80);
  // Index 0 in the stored list is card 1.
  EXPECT_EQ(run.Read(run.ProfilePath("cards/0/level")), 2);
  EXPECT_EQ(run.Read(run.ProfilePath("cards/0/cardsCount")), 5);
}

TEST(Collection, AnUpgradeWithoutTheGoldClosesTheCollectionForTheShopAndChangesNothing) {
  User user = MenuRun::Player();
  // One gold short of the price of 20, with more than enough copies, so the button can be pressed
  // and only the gold stops the upgrade.
  user.gold = 19;
  user.cards[0] = {1, 25};
  MenuRun run(user);
  Heroes_PopupUI& collection = run.OpenCollection();
  collection._upgradeButton->Click();
  EXPECT_FALSE(collection.gameObject().activeSelf());
  EXPECT_TRUE(run.Home().ShopPanel->activeSelf());
  EXPECT_EQ(SaveSystem::Gold(), 19);
  EXPECT_EQ(SaveSystem::GetCardLevel(1), 1);
  EXPECT_EQ(SaveSystem::GetCardCount(1), 25);
  EXPECT_EQ(MenuRun::Plays("click_soft"), 1);
  EXPECT_EQ(MenuRun::Plays("buy"), 0);
}

// Until the first upgrade is made, pointers lead a new player to it: Cards on the home screen, then the card's tile,
// then its Upgrade button.
TEST(Collection, PointersLeadANewPlayerToTheFirstUpgradeUntilItIsMade) {
  struct Case {
    const char* name;
    // `otherLevel` is the level of card 4. A level of 2 there means that an upgrade has been made
    // before, which ends the pointers although card 3 is ready.
    int gold, readyCopies, otherLevel;
    bool pointed;
  };
  const Case cases[] = {
      {"copies and gold", 20, 20, 1, true},
      {"gold short", 19, 20, 1, false},
      {"copies short", 20, 19, 1, false},
      {"an upgrade made before", 20, 20, 2, false},
  };
  for (const Case& c : cases) {
    User user = MenuRun::Player();
    user.gold = c.gold;
    user.cards[2] = {1, c.readyCopies};  // card 3, the third deck card
    user.cards[3].level = c.otherLevel;
    MenuRun run(user);
    EXPECT_EQ(run.Home()._upgradePointer->activeSelf(), c.pointed) << c.name;
    // The panel starts on card 1, which is not the card to upgrade, so the pointer goes to the
    // tile of card 3 and not yet to the Upgrade button.
    Heroes_PopupUI& collection = run.OpenCollection();  // on card 1
    EXPECT_FALSE(collection._upgradePointer->activeSelf()) << c.name;
    EXPECT_EQ(collection._tilePointer->gameObject().activeSelf(), c.pointed) << c.name;
    if (!c.pointed) continue;
    run.StepFrames(1);
    const Engine::Rect tile = collection._cardsInDeckUi[2]->GetComponent<Engine::RectTransform>()->CanvasRect();
    // The pointer stands at the middle of the tile's upper edge: a tile at x 100, y 40, 80 wide
    // and 120 high puts it at 140, 160.
    EXPECT_EQ(collection._tilePointer->place(), (Engine::Vector2{tile.center().x, tile.y + tile.height}))
        << "above the card's tile";

    // Opening card 3 moves the hint one step on, from the tile to the Upgrade button; the two are
    // not shown together.
    collection._cardsInDeckUi[2]->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(collection._upgradePointer->activeSelf());
    EXPECT_FALSE(collection._tilePointer->gameObject().activeSelf());
    collection._upgradeButton->Click();
    run.StepFrames(1);
    EXPECT_FALSE(collection._upgradePointer->activeSelf()) << "the first upgrade is made";
    EXPECT_FALSE(run.Home()._upgradePointer->activeSelf());
  }
}

// The profile is changed directly, with no call to the collection, so whatever the views show a
// frame later they picked up by themselves.
TEST(Collection, WhileShownItsTilesCounterAndPanelFollowTheProfile) {
  MenuRun run;
  Heroes_PopupUI& collection = run.OpenCollection();
  // Card 9 is not owned yet. It is kept in the panel through the change, to see its controls turn
  // from locked to selectable.
  collection.ShowCardInfo(9);
  ASSERT_TRUE(collection._unlockableButton->activeSelf());
  User& profile = *run.Manager().userData;
  profile.cards[8] = {1, 12};  // card 9 found, as a chest would give it
  profile.cards[1] = {3, 60};
  run.StepFrames(1);
  CardUI& found = *collection._cardsNotInDeckUi[8];
  EXPECT_TRUE(found._level->activeSelf());
  EXPECT_EQ(found._cardCountText->text, "12/20");
  EXPECT_EQ(collection._cardsInDeckUi[1]->_levelText->text, "Lvl. 3");
  // The four deck cards and the newly found card 9 make 5; raising card 2 to level 3 does not
  // change the count.
  EXPECT_EQ(collection.collectedCardsCount->text, "<color=#F8913F>5</color> / 15");
  EXPECT_EQ(collection.currentCardId, 9) << "the panel keeps its card";
  EXPECT_TRUE(collection._selectButton->activeSelf());
  EXPECT_FALSE(collection._unlockableButton->activeSelf());
}

}  // namespace
}  // namespace Valdrenn::Testing
