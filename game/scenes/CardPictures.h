#pragma once
#include "engine/ui/Color.h"
#include "game/core/GameTables.h"

namespace Valdrenn::Scenes {

// Card pictures drawn as shapes, registered as sprites by the names the game tables use: each card's `icon` and
// `icon_shop` show the card's own fighter (drawn from its unit's look, in the player's colours), the three frame
// sprites a card frame in gold, silver or bronze, and LOCK_SPRITE a padlock. Images with these sprites then show
// them anywhere: card tiles, the info panel, the battle screen's card slots, a chest's revealed cards.
void RegisterCardPictures(const GameTables& tables);

constexpr const char* LOCK_SPRITE = "icons/lock";

// The colour of a rarity's frame.
Engine::Color RarityColor(Card::Rarity rarity);

}  // namespace Valdrenn::Scenes
