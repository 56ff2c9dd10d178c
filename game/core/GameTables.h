#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"
#include "game/core/Card.h"

namespace Valdrenn {

// The game's fixed tables as the content gives them: the card catalogue, the arenas that open cards by rating,
// the chest kinds, the trophy-road prizes, the upgrade prices and the bot names. `MainSettings` holds them for
// the run.
struct GameTables {
  enum class ChestType : int { Bronze = 0, Silver = 1, Gold = 2, Ostrem = 3 };

  // Open to a player whose rating is at least `startRating`; brings the cards listed. The menu shows the player's
  // arena by its name and its picture (`sprite`), a landscape under its `sky` on its `land`.
  struct Arena {
    int startRating = 0;
    std::vector<int> cardsId;
    std::string name = {};
    std::string sprite = {};
    Engine::Color sky = {};
    Engine::Color land = {};
  };

  struct Chest {
    ChestType type = ChestType::Bronze;
    int cardTypeCount = 0;  // different cards given
    int cardCount = 0;      // base copies per card, drawn within +-20 %
    int goldCount = 0;      // base gold, drawn within +-20 %
    std::string sprite;
  };

  // The chest the menu gives for nothing, again each `periodSeconds` after the last one was opened.
  struct FreeChest {
    ChestType type = ChestType::Bronze;
    int periodSeconds = 4 * 60 * 60;

    // Seconds still to wait at `now` after one opened at `lastOpened` (calendar seconds; 0 for never): 0 when it
    // can be opened. An opening later than `now` (the clock was turned back) holds nothing back.
    std::int64_t SecondsLeft(std::int64_t lastOpened, std::int64_t now) const {
      if (lastOpened > now) return 0;
      return std::max<std::int64_t>(lastOpened + periodSeconds - now, 0);
    }
  };

  // A trophy-road prize: the chest it gives, claimable from `rating` on.
  struct Prize {
    ChestType type = ChestType::Bronze;
    int rating = 0;
  };

  // Set by the template / scene builder.
  std::vector<Card> cards;        // in Id order: the card with Id n is element n - 1
  std::vector<Card> minionCards;  // summoned fighters, outside the catalogue
  std::string bronzeCard;         // tile frame sprites by rarity
  std::string silverCard;
  std::string goldCard;
  std::vector<Arena> arenas;    // walked in list order
  std::vector<Chest> chests;    // element t describes chest type t
  std::vector<Prize> prizes;    // in road order (rising rating)
  FreeChest freeChest;
  std::vector<int> CARD_UPGRADE_GOLD_COST;    // by the card's current level - 1
  std::vector<int> CARD_UPGRADE_CARDS_COUNT;  // by current level - 1; also the player's experience steps
  std::vector<std::string> botNames;
  float newCardDropChance = 0.4f;  // chance that a chest other than Ostrem holds a card not owned yet

  // The first chest record of `type`; null when the tables have none (a type from outside the tables).
  const Chest* FindChest(ChestType type) const {
    for (const Chest& chest : chests) {
      if (chest.type == type) return &chest;
    }
    return nullptr;
  }

  // The arena of a player of `rating`: the last (in list order) whose start rating it has reached; null when none.
  const Arena* ArenaAt(int rating) const {
    const Arena* reached = nullptr;
    for (const Arena& arena : arenas) {
      if (arena.startRating <= rating) reached = &arena;
    }
    return reached;
  }

  // The tile frame sprite of a rarity; null for a value outside the three.
  const std::string* CardFrame(Card::Rarity rarity) const {
    switch (rarity) {
      case Card::Rarity::Gold:
        return &goldCard;
      case Card::Rarity::Silver:
        return &silverCard;
      case Card::Rarity::Bronze:
        return &bronzeCard;
    }
    return nullptr;
  }
};

// "Bronze", "Silver", "Gold" or "Ostrem"; empty for a value outside the chest types.
constexpr std::string_view ChestTypeName(GameTables::ChestType type) {
  switch (type) {
    case GameTables::ChestType::Bronze: return "Bronze";
    case GameTables::ChestType::Silver: return "Silver";
    case GameTables::ChestType::Gold: return "Gold";
    case GameTables::ChestType::Ostrem: return "Ostrem";
  }
  return {};
}

}  // namespace Valdrenn
