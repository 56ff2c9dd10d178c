#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Valdrenn {

// The player's profile as it is kept in the cloud database. Its JSON form (compact, members named and ordered
// as the fields; see UserJson.h) is the database format. A default-made record holds a new profile's values, which also
// fill the members a stored profile lacks; only `prizes` depends on the game tables and starts empty.
struct User {
  // What the player owns of one card: its level (0 = not collected yet) and the copies held.
  struct Card {
    int level = 0;
    int cardsCount = 0;
    friend bool operator==(const Card&, const Card&) = default;
  };

  // Card entries of a profile: entry i belongs to the card whose Id is i + 1.
  static constexpr int CARD_ENTRY_COUNT = 24;
  static constexpr int STARTER_CARD_COUNT = 4;

  // Cards 1 to 4 collected at level 1 with one copy each, the rest not collected.
  static std::vector<Card> NewCards();

  std::string name = "Guest";
  int level = 1;
  int experience = 10;
  int gold = 25;
  int gem = 5;
  int rating = 0;
  std::vector<Card> cards = NewCards();
  std::vector<int> deck{1, 2, 3, 4};
  std::vector<bool> prizes;  // one claimed flag per trophy-road prize
  bool isRemoveAd = false;
  bool hasPremiumPass = false;
  // The player's record: battles fought and won (the tutorial's included) and the highest rating reached.
  int battlesCount = 0;
  int winsCount = 0;
  int bestRating = 0;
  // When the last free chest was opened, in seconds since 1970-01-01 UTC; 0 when none has been.
  std::int64_t freeChestTime = 0;

  friend bool operator==(const User&, const User&) = default;
};

}  // namespace Valdrenn
