/*
 * Opens chests through GetChestItems and checks what comes out and what reaches the profile. Each
 * test first sets the arenas and the owned cards, then calls Open, which empties the returned
 * queue into a list and keeps the gold. Opening a chest changes the profile, so tests that need
 * the same start for each draw call Own again before it. Chances are checked by drawing many times
 * and comparing the share with a tolerance, while rules without chance are checked on each draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/core/MainSettings.h"
#include "game/profile/SaveSystem.h"
#include "tests/game/profile/ProfileInMenu.h"

namespace Valdrenn::Testing {
namespace {

using ChestType = MainSettings::ChestType;
using Rarity = Card::Rarity;

// What one chest gave, with the items in the order they left the queue.
struct Opened {
  std::vector<CardInChest> items;
  int gold = 0;

  int OwnedCount() const {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const CardInChest& i) { return !i.isNew; }));
  }
  // The pointer leads into items, so it is valid only while this object lives and its list stays
  // unchanged. It is null when the chest gave no new card.
  const CardInChest* NewCard() const {
    const auto found = std::find_if(items.begin(), items.end(), [](const CardInChest& i) { return i.isNew; });
    return found == items.end() ? nullptr : &*found;
  }
};

// Chests opened over arenas and owned cards that each test sets; the catalogue is the game's own.
class ChestTest : public ProfileInMenu {
 protected:
  void OpenArenas(std::vector<MainSettings::Arena> arenas) { Tables().arenas = std::move(arenas); }
  // Only `ids` are collected, at level 1 with no copies.
  void Own(const std::vector<int>& ids) {
    // Level 0 stands for a card that is not collected, so everything is cleared first and the
    // listed cards are then raised to level 1.
    for (User::Card& card : Profile().cards) card = {0, 0};
    for (const int id : ids) Profile().cards[static_cast<std::size_t>(id - 1)] = {1, 0};
  }
  Opened Open(ChestType type, int cardTypeCount, int cardCount = 10, int goldCount = 100) {
    Opened opened;
    std::queue<CardInChest> queue =
        Tables().GetChestItems({type, cardTypeCount, cardCount, goldCount, ""}, opened.gold);
    // A queue cannot be iterated, so it is read from the front and popped, which keeps the order
    // of the items.
    for (; !queue.empty(); queue.pop()) opened.items.push_back(queue.front());
    return opened;
  }
  std::vector<int> CardsOf(const std::set<Rarity>& rarities) {
    std::vector<int> ids;
    for (const Card& card : Tables().cards) {
      if (rarities.contains(card.rarity)) ids.push_back(card.Id);
    }
    return ids;
  }
};

TEST_F(ChestTest, ANewCardIsOfARarityTheChestAllows) {
  struct Case {
    ChestType chest;
    std::set<Rarity> allowed;
  };
  const Case cases[] = {{ChestType::Bronze, {Rarity::Bronze}},
                        {ChestType::Silver, {Rarity::Bronze, Rarity::Silver}},
                        {ChestType::Gold, {Rarity::Bronze, Rarity::Silver, Rarity::Gold}},
                        {ChestType::Ostrem, {Rarity::Bronze, Rarity::Silver, Rarity::Gold}}};
  // One arena from rating 0 lists cards of all three rarities, so only the type of the chest can
  // limit what appears.
  OpenArenas({{0, CardsOf({Rarity::Bronze, Rarity::Silver, Rarity::Gold})}});
  for (const Case& test : cases) {
    SCOPED_TRACE("chest type " + std::to_string(static_cast<int>(test.chest)));
    std::set<Rarity> seen;
    for (int draw = 0; draw < 150; ++draw) {
      // A new card is credited to the profile as it is drawn. Without this reset it would be owned
      // at the next draw, and the pool of new cards would run dry.
      Own({1});
      const Opened opened = Open(test.chest, 2);
      if (opened.NewCard()) seen.insert(opened.NewCard()->card->rarity);
    }
    // Equality works both ways: a rarity that is not allowed fails the test, and so does an
    // allowed one that never turned up in 150 draws.
    EXPECT_EQ(seen, test.allowed);
  }
}

TEST_F(ChestTest, WithOnlyCardsOfOtherRaritiesUnownedNoNewCardComes) {
  OpenArenas({{0, CardsOf({Rarity::Bronze, Rarity::Gold})}});
  for (int draw = 0; draw < 100; ++draw) {
    // With the Bronze cards owned, only Gold ones are left to find, and a Silver chest may not
    // give those. Both kinds must then come from the owned cards.
    Own(CardsOf({Rarity::Bronze}));
    const Opened opened = Open(ChestType::Silver, 2);
    EXPECT_EQ(opened.NewCard(), nullptr);
    EXPECT_EQ(opened.OwnedCount(), 2);
  }
}

TEST_F(ChestTest, CardKindsDependOnTheChestTheOwnedCardsAndTheNewCard) {
  struct Case {
    const char* situation;
    ChestType chest;
    int cardTypeCount;
    std::vector<int> arena;
    std::vector<int> owned;
    int ownedWithNewCard;
    int ownedWithoutNewCard;
    float newCardChance;
  };
  // A new card takes one of the kinds, and owned cards fill the rest as far as they go. Three
  // kinds from two owned cards give 2 with a new card (3 - 1) and 2 without (only two exist). An
  // Ostrem chest with exactly four owned cards gives 3 of them even when no new card comes, while
  // five owned give the full 4. Where the chance is 0, the count beside a new card is never used.
  const Case cases[] = {
      {"Ostrem, exactly four owned, nothing new to find", ChestType::Ostrem, 4, {1, 2, 3, 4}, {1, 2, 3, 4}, 0, 3, 0},
      {"Ostrem, exactly four owned, a card to find", ChestType::Ostrem, 4, {1, 2, 3, 4, 9}, {1, 2, 3, 4}, 3, 3, 0.8f},
      {"Ostrem, five owned", ChestType::Ostrem, 4, {1, 2, 3, 4, 9}, {1, 2, 3, 4, 9}, 0, 4, 0},
      {"three kinds from two owned cards", ChestType::Silver, 3, {1, 2, 9}, {1, 2}, 2, 2, 0.4f},
      {"one kind, taken by the new card", ChestType::Gold, 1, {1, 2, 9}, {1, 2}, 0, 1, 0.4f},
      {"nothing owned", ChestType::Bronze, 2, {1, 2}, {}, 0, 0, 0.4f},
  };
  constexpr int DRAWS = 300;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.situation);
    OpenArenas({{0, test.arena}});
    int newCards = 0;
    for (int draw = 0; draw < DRAWS; ++draw) {
      Own(test.owned);
      const Opened opened = Open(test.chest, test.cardTypeCount);
      newCards += opened.NewCard() != nullptr;
      EXPECT_EQ(opened.OwnedCount(), opened.NewCard() ? test.ownedWithNewCard : test.ownedWithoutNewCard);
      if (opened.NewCard()) {
        EXPECT_EQ(&opened.items.back(), opened.NewCard()) << "the new card comes last";
      }
    }
    // The share of 300 draws at a chance of 0.4 has a standard deviation of about 0.028, so the
    // tolerance is roughly two and a half of these. Fewer draws would need a wider one.
    EXPECT_NEAR(static_cast<float>(newCards) / DRAWS, test.newCardChance, 0.07f);
  }
}

TEST_F(ChestTest, ACardThatTwoOpenArenasListCanComeTwiceAndClosedArenasGiveNothing) {
  Profile().rating = 299;
  // At rating 299 the arena that starts at 299 is open and the one that starts at 300 is not. The
  // open ones list 1, 2 and 1 again, and a chest of three kinds takes all three entries in that
  // order.
  OpenArenas({{0, {1, 2}}, {300, {3}}, {299, {1}}});
  Own({1, 2, 3});
  const Opened opened = Open(ChestType::Silver, 3);
  std::vector<int> ids;
  for (const CardInChest& item : opened.items) ids.push_back(item.card->Id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 1}));
  // Own left card 1 without copies, so its count is exactly the sum of the two items.
  EXPECT_EQ(SaveSystem::GetCardCount(1), opened.items[0].count + opened.items[2].count);
}

TEST_F(ChestTest, EverythingDrawnIsCreditedToTheProfileAndTheDatabaseInsideTheCall) {
  OpenArenas({{0, {1, 2, 9, 10}}});
  constexpr int HELD = 5;
  bool sawNewCard = false;
  for (int chest = 0; chest < 5; ++chest) {
    Own({1, 2});
    Profile().cards[0].cardsCount = Profile().cards[1].cardsCount = HELD;
    const int goldBefore = SaveSystem::Gold();
    const Opened opened = Open(ChestType::Ostrem, 3);
    ASSERT_FALSE(opened.items.empty());
    EXPECT_EQ(SaveSystem::Gold(), goldBefore + opened.gold);
    for (const CardInChest& item : opened.items) {
      const int id = item.card->Id;
      SCOPED_TRACE("card " + std::to_string(id));
      EXPECT_EQ(SaveSystem::GetCardLevel(id), 1);
      // An owned card adds to the 5 copies it had, so a draw of 10 would leave 15. A new card
      // starts from nothing and has just the drawn copies.
      EXPECT_EQ(SaveSystem::GetCardCount(id), item.isNew ? item.count : HELD + item.count);
      sawNewCard |= item.isNew;
    }

    // The checks above read the profile in memory right after the call. These frames give the
    // writes time to arrive before the database is read.
    StepFrames(5);
    EXPECT_EQ(Read(ProfilePath("gold")), SaveSystem::Gold());
    for (const CardInChest& item : opened.items) {
      const std::string entry = "cards/" + std::to_string(item.card->Id - 1);
      EXPECT_EQ(Read(ProfilePath(entry + "/cardsCount")), SaveSystem::GetCardCount(item.card->Id));
      if (item.isNew) {
        EXPECT_EQ(Read(ProfilePath(entry + "/level")), 1);
      }
    }
  }
  // Without at least one new card, the branches for new cards would have checked nothing.
  EXPECT_TRUE(sawNewCard);
}

TEST_F(ChestTest, CopiesAndGoldAreDrawnWithinTwentyPercentAndRoundedToTheNearest) {
  OpenArenas({{0, {1}}});
  Own({1});
  constexpr int DRAWS = 2000;
  std::map<int, int> copies;
  for (int draw = 0; draw < DRAWS; ++draw) {
    const int goldBefore = SaveSystem::Gold();
    const Opened opened = Open(ChestType::Bronze, 1, 10, 100);
    ASSERT_EQ(opened.items.size(), 1u);
    ++copies[opened.items[0].count];
    EXPECT_GE(opened.gold, 80);
    EXPECT_LE(opened.gold, 120);
    EXPECT_EQ(SaveSystem::Gold(), goldBefore + opened.gold);
  }
  // A value drawn evenly from 8 to 12 spans a width of 4. Rounding gives 9, 10 and 11 a full unit
  // each, 1 / 4 = 0.25, but 8 only the half from 8 to 8.5 and 12 only the half from 11.5, 0.5 / 4
  // = 0.125.
  const std::map<int, float> chance{{8, 0.125f}, {9, 0.25f}, {10, 0.25f}, {11, 0.25f}, {12, 0.125f}};
  // Has to come before the loop, where copies[count] would add an entry for a count that was never
  // drawn.
  ASSERT_EQ(copies.size(), chance.size());
  for (const auto& [count, expected] : chance) {
    EXPECT_NEAR(static_cast<float>(copies[count]) / DRAWS, expected, 0.025f) << count << " copies";
  }
}

TEST_F(ChestTest, OwnedCardsAreChosenUniformlyAndKeepTheirArenaOrder) {
  OpenArenas({{0, {1, 2, 3, 4}}});
  Own({1, 2, 3, 4});
  constexpr int DRAWS = 1200;
  std::map<std::vector<int>, int> pairs;
  for (int draw = 0; draw < DRAWS; ++draw) {
    std::vector<int> ids;
    // The loop keeps the whole temporary Opened alive, because items is accessed directly as its
    // member.
    for (const CardInChest& item : Open(ChestType::Silver, 2).items) ids.push_back(item.card->Id);
    ++pairs[ids];
  }
  // Two of four cards make 6 pairs when the order is fixed. If the order varied, both arrangements
  // would count and up to 12 keys would appear.
  ASSERT_EQ(pairs.size(), 6u);
  for (const auto& [ids, count] : pairs) {
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_NEAR(static_cast<float>(count) / DRAWS, 1.0f / 6, 0.04f) << ids[0] << "," << ids[1];
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
