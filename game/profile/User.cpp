/*
 * Fills all 24 entries as uncollected, then overwrites entries 0 to 3 as starters.
 */
#include "game/profile/User.h"

namespace Valdrenn {

std::vector<User::Card> User::NewCards() {
  std::vector<Card> cards(CARD_ENTRY_COUNT, Card{0, 0});
  for (int i = 0; i < STARTER_CARD_COUNT; ++i) cards[static_cast<std::size_t>(i)] = Card{1, 1};
  return cards;
}

}  // namespace Valdrenn
