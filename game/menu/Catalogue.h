#pragma once
#include <string>

#include "game/core/Card.h"
#include "game/core/GameTables.h"

namespace Valdrenn::Menu {

// The catalogue card of an id; null (and logged with `where`) for an id the catalogue does not hold, which the
// menu shows as a missing card.
const Card* CatalogueCard(int cardId, const std::string& where);

// The first arena (in list order) that brings the card: its start rating opens the card; null when none does.
const GameTables::Arena* ArenaOpening(int cardId);

// The card a new player is shown to upgrade first: while no card has been upgraded yet, the first of the catalogue
// whose upgrade the player has the copies and the gold for; 0 when there is none or an upgrade has been made.
int FirstUpgradeToShow();

// How many of the profile's card entries are collected (level above 0).
int CardsCollected();

// The copies an upgrade from `level` takes (also the player's experience step of that level); none at the top
// level or outside the table.
const int* CopiesToUpgrade(int level);

}  // namespace Valdrenn::Menu
