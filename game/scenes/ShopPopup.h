#pragma once
#include "engine/ui/RectTransform.h"
#include "game/menu/Shop_PopupUI.h"

namespace Valdrenn::Scenes {

// The shop popup under `parent`, hidden: tab buttons over a strip of four sections (chests for gems, the store's
// offers with the ad-free mode, gem packs, gold for gems), each offer a tile with its price.
Menu::Shop_PopupUI& BuildShop(Engine::RectTransform& parent);

}  // namespace Valdrenn::Scenes
