#pragma once
#include "engine/ui/RectTransform.h"
#include "game/menu/Heroes_PopupUI.h"

namespace Valdrenn::Scenes {

// The card collection over the menu, below its top bar: the deck row, the collection grid (one tile per catalogue
// card) with the owned-cards counter, the deck-place question, and the info panel with its upgrade, select and
// locked controls. Hidden when built; the top bar's close buttons close it.
Menu::Heroes_PopupUI& BuildCollectionPopup(Engine::RectTransform& root, int catalogueSize);

}  // namespace Valdrenn::Scenes
