#pragma once

namespace Valdrenn::Scenes {

// The menu's small pictures drawn as shapes, registered as sprites under these names: the gem (the top bar's
// counter, the shop's packs and every price in gems), the trophy (the rating, wherever it is shown) and the
// pointer arrow that shows a new player where to tap.
void RegisterMenuIcons();

constexpr const char* GEM_SPRITE = "icons/gem";
constexpr const char* TROPHY_SPRITE = "icons/trophy";
constexpr const char* POINTER_SPRITE = "icons/pointer";

}  // namespace Valdrenn::Scenes
