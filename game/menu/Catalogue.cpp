/*
 * Answers the menu's questions about cards by joining the game's tables with the player's profile.
 * Card ids start at 1 and vectors at 0, so id n sits at index n - 1 in both the catalogue and the
 * profile. The returned pointers point into the settings' own tables, so they last only as long as
 * those vectors stay unchanged.
 */
#include "game/menu/Catalogue.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/MainSettings.h"
#include "game/profile/CloudManager.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Menu {

const Card* CatalogueCard(int cardId, const std::string& where) {
  const std::vector<Card>& cards = MainSettings::Instance->cards;
  if (cardId >= 1 && cardId <= static_cast<int>(cards.size())) return &cards[static_cast<std::size_t>(cardId - 1)];
  Engine::Log::Error(where + ": card " + std::to_string(cardId) + " is not in the catalogue; shown as missing");
  return nullptr;
}

const GameTables::Arena* ArenaOpening(int cardId) {
  for (const GameTables::Arena& arena : MainSettings::Instance->arenas) {
    if (std::find(arena.cardsId.begin(), arena.cardsId.end(), cardId) != arena.cardsId.end()) return &arena;
  }
  return nullptr;
}

int FirstUpgradeToShow() {
  const std::vector<User::Card>& cards = CloudManager::Instance->userData->cards;
  if (std::any_of(cards.begin(), cards.end(), [](const User::Card& card) { return card.level > 1; })) return 0;
  // Past the check above no card is over level 1, so only the first step's gold cost matters.
  const int goldNeeded = MainSettings::Instance->CARD_UPGRADE_GOLD_COST.at(0);
  // The shorter list bounds the loop, as each id indexes the profile and must also name a
  // catalogue card.
  const int catalogue = static_cast<int>(std::min(cards.size(), MainSettings::Instance->cards.size()));
  for (int id = 1; id <= catalogue; ++id) {
    const User::Card& card = cards[static_cast<std::size_t>(id - 1)];
    const int* copies = CopiesToUpgrade(card.level);
    // A card at level 0 gets null copies and is passed over.
    if (copies && card.cardsCount >= *copies && SaveSystem::Gold() >= goldNeeded) return id;
  }
  return 0;
}

int CardsCollected() {
  int collected = 0;
  for (const User::Card& entry : CloudManager::Instance->userData->cards) collected += entry.level != 0;
  return collected;
}

const int* CopiesToUpgrade(int level) {
  const std::vector<int>& table = MainSettings::Instance->CARD_UPGRADE_CARDS_COUNT;
  // Level 1 reads entry 0.
  if (level < 1 || level >= MainSettings::MAX_CARD_LEVEL || level > static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(level - 1)];
}

}  // namespace Valdrenn::Menu
