#pragma once
#include "engine/core/Object.h"

namespace Valdrenn::Gameplay::Units {

// What fighters see of the match: the band they walk in. The match controller implements it and enters itself
// as the match's lane on its creation, leaving on its destruction.
class LaneView {
 public:
  // The band the fighters walk in: heights from `bottom` to `top`, and from `beyondTowers` behind the player's
  // tower to as far behind the bot's (the doors of both towers lie inside it). No fighter's body leaves it.
  struct Lane {
    float top = 1;
    float bottom = -2.4f;
    float beyondTowers = 4.5f;
  };
  Lane lane;  // set by the scene builder

  // The x of the bot's tower.
  virtual float ArenaLength() const = 0;
  // Whether `x` lies between the two towers (the player's stands at 0), the stretch the fighting keeps to: behind a
  // tower lies only its door, out of the battle's view.
  bool BetweenTowers(float x) const { return x >= 0 && x <= ArenaLength(); }

 protected:
  ~LaneView() = default;
};

void SetMatchLane(Engine::Ref<LaneView> lane);
// The lane of the running match; null without one.
const Engine::Ref<LaneView>& MatchLane();

}  // namespace Valdrenn::Gameplay::Units
