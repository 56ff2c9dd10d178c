#pragma once
#include <string>

#include "game/core/Card.h"

namespace Valdrenn::Menu {

// The catalogue card of an id; null (and logged with `where`) for an id the catalogue does not hold, which the
// menu shows as a missing card.
const Card* CatalogueCard(int cardId, const std::string& where);

// The copies an upgrade from `level` takes (also the player's experience step of that level); none at the top
// level or outside the table.
const int* CopiesToUpgrade(int level);

}  // namespace Valdrenn::Menu
