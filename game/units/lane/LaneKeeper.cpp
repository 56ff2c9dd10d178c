/*
 * Clamps the body's position to the lane's box, with one routine called from OnEnable, Update and
 * LateUpdate, and does nothing while no match lane is set or the body is already inside.
 */
#include "game/units/lane/LaneKeeper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/units/lane/LaneView.h"

namespace Valdrenn::Gameplay::Units {

void LaneKeeper::Awake() { _rigidbody = GetComponent<Engine::Rigidbody2D>(); }

void LaneKeeper::OnEnable() { Keep(); }

void LaneKeeper::Update() { Keep(); }

void LaneKeeper::LateUpdate() { Keep(); }

void LaneKeeper::Keep() {
  const LaneView* match = MatchLane().Get();
  if (!match) return;
  const LaneView::Lane& lane = match->lane;
  Engine::Vector3 position = transform().position();
  const Engine::Vector2 inside{std::clamp(position.x, -lane.beyondTowers, match->ArenaLength() + lane.beyondTowers),
                               std::clamp(position.y, lane.bottom, lane.top)};
  if (inside.x == position.x && inside.y == position.y) return;
  Engine::Vector2 velocity = _rigidbody->velocity();
  // Only outward speed is dropped. At x = -5 with the edge at -4.5, a velocity of -2 becomes 0,
  // while +2, already leading back, is kept.
  if (inside.x != position.x && (velocity.x > 0) == (position.x > inside.x)) velocity.x = 0;
  if (inside.y != position.y && (velocity.y > 0) == (position.y > inside.y)) velocity.y = 0;
  _rigidbody->SetVelocity(velocity);
  position.x = inside.x;
  position.y = inside.y;
  transform().SetPosition(position);
}

}  // namespace Valdrenn::Gameplay::Units
