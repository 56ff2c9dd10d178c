/*
 * Holds the single reference to the match's lane; each call to SetMatchLane replaces it.
 */
#include "game/units/lane/LaneView.h"

namespace Valdrenn::Gameplay::Units {

namespace {
Engine::Ref<LaneView> matchLane;
}  // namespace

void SetMatchLane(Engine::Ref<LaneView> lane) { matchLane = lane; }

const Engine::Ref<LaneView>& MatchLane() { return matchLane; }

}  // namespace Valdrenn::Gameplay::Units
