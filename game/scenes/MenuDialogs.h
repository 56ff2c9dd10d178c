#pragma once
#include "engine/ui/RectTransform.h"
#include "game/scenes/MenuWidgets.h"

namespace Valdrenn::Scenes {

// The name registration popup: the name field (focused when the popup first shows), the hint for a wrong length
// and the confirm button. It has no close button: the tutorial goes on only with a name.
Popup BuildRegisterPopup(Engine::RectTransform& root);

// The player's profile popup: name, level, rating and best rating, battles and wins, cards found. Escape or its
// close button hides it.
Popup BuildProfilePopup(Engine::RectTransform& root);

// The settings popup: the four switches, the music and effects volumes, and on the desktop a button that quits
// the game. Escape or its close button hides it.
Popup BuildSettingsPopup(Engine::RectTransform& root);

}  // namespace Valdrenn::Scenes
