#pragma once
#include "engine/ui/RectTransform.h"
#include "game/menu/TrophyRoadUI.h"

namespace Valdrenn::Scenes {

// The trophy-road popup under `parent`, hidden: the player's trophies and a row of stages, one per prize of the
// game tables, that scrolls sideways by drag and by the mouse wheel. Each stage shows the rating it needs, its
// chest and the bar from the previous stage; a locked stage carries a lock, an open one "Claim", a claimed one a
// tick, so the three states differ by more than colour.
Menu::TrophyRoadUI& BuildTrophyRoad(Engine::RectTransform& parent);

}  // namespace Valdrenn::Scenes
