#pragma once
#include "game/menu/ChestOpening.h"

namespace Valdrenn::Scenes {

// The chest-opening screen, on a canvas of its own above the menu and its popups, hidden until a chest is
// opened: the chest that drops in and opens with a tap, each item with its picture, and the summary, whose
// button closes the screen and lets the menu go on (the tutorial's registration).
Menu::ChestOpening& BuildChestOpening();

}  // namespace Valdrenn::Scenes
