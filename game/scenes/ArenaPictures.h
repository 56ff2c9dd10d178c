#pragma once
#include "game/core/GameTables.h"

namespace Valdrenn::Scenes {

// Each arena's picture drawn as shapes and registered under the arena's sprite name: a landscape under the arena's
// sky on its land, with a banner on a hill, so the home screen shows where the player fights.
void RegisterArenaPictures(const GameTables& tables);

}  // namespace Valdrenn::Scenes
