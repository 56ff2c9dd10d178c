#include "game/core/MainSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/SoleInstance.h"
#include "engine/random/Random.h"

namespace Valdrenn {

namespace {

// Whether a chest of `chest` type may hold a card of `rarity` that the player does not own yet.
bool AllowsNewCard(MainSettings::ChestType chest, Card::Rarity rarity) {
  switch (chest) {
    case MainSettings::ChestType::Bronze: return rarity == Card::Rarity::Bronze;
    case MainSettings::ChestType::Silver: return rarity != Card::Rarity::Gold;
    default: return true;
  }
}

// A random amount within +-20 % of `base`, rounded.
int DrawAround(int base) {
  const float value = static_cast<float>(base);
  return Engine::RoundHalfToEven(Engine::Random::Range(value * 0.8f, value * 1.2f));
}

}  // namespace

void MainSettings::Awake() {
  if (!Engine::BecomeSoleInstance(*this, Instance)) return;
}

MainSettings::~MainSettings() {
  if (Instance == this) Instance = nullptr;
}

PlayerCollection& MainSettings::Player() const {
  if (!player) throw std::logic_error("the game tables were given no player profile to read");
  return *player;
}

int MainSettings::ValueInLevel(int value, int level) {
  for (int step = 1; step < level; ++step) value = static_cast<int>(std::ceil(static_cast<float>(value) * 1.05f));
  return value;
}

int MainSettings::GetEnemyLevel() {
  const int rating = Instance->Player().Rating();
  if (rating < 50) return 1;
  const int base = Engine::RoundHalfToEven(std::sqrt(static_cast<float>(rating) / 2000.0f) * 15.0f);
  const float centre = static_cast<float>(base - 1);
  const int drawn = Engine::RoundHalfToEven(Engine::Random::Range(centre * 0.8f, centre * 1.2f));
  if (drawn < 0) return 1;
  return std::min(drawn, MAX_CARD_LEVEL);
}

std::queue<CardInChest> MainSettings::GetChestItems(const Chest& chest, int& goldCount) const {
  PlayerCollection& collection = Player();
  const int rating = collection.Rating();
  std::vector<int> owned;
  std::vector<int> candidates;
  for (const Arena& arena : arenas) {
    if (arena.startRating > rating) continue;
    for (const int id : arena.cardsId) {
      if (collection.GetCardLevel(id) != 0) {
        owned.push_back(id);
      } else if (AllowsNewCard(chest.type, cards.at(static_cast<std::size_t>(id - 1)).rarity)) {
        candidates.push_back(id);
      }
    }
  }

  int kinds = chest.cardTypeCount;
  bool newCard = false;
  if (!candidates.empty()) {
    const float chance = chest.type == ChestType::Ostrem ? 0.8f : newCardDropChance;
    if (Engine::Random::value() <= chance) {
      newCard = true;
      --kinds;
    }
  }
  if (chest.type == ChestType::Ostrem && owned.size() == 4 && !newCard) --kinds;

  // Selection sampling: each owned card is taken with the chance of the kinds still wanted among the cards
  // still to walk, so every choice of min(kinds, owned) cards is equally likely and stays in list order. The walk
  // stops once no kind is wanted, also before it starts: a draw of exactly 0 would pass a chance of 0 and give
  // more kinds than the chest holds.
  std::queue<CardInChest> items;
  for (std::size_t i = 0; kinds > 0 && i < owned.size(); ++i) {
    const float chance = static_cast<float>(kinds) / static_cast<float>(owned.size() - i);
    if (Engine::Random::value() <= chance) {
      const int count = DrawAround(chest.cardCount);
      items.emplace(&cards.at(static_cast<std::size_t>(owned[i] - 1)), count, false);
      collection.UpdateCardCount(owned[i], count);
      --kinds;
    }
  }

  if (newCard) {
    const int id = candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const int count = DrawAround(chest.cardCount);
    items.emplace(&cards.at(static_cast<std::size_t>(id - 1)), count, true);
    collection.CollectNewCard(id);
    collection.UpdateCardCount(id, count);
  }

  const int gold = DrawAround(chest.goldCount);
  goldCount = gold;
  collection.SetGold(collection.Gold() + gold);
  return items;
}

}  // namespace Valdrenn
