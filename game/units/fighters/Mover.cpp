/*
 * Turns movement orders into a velocity on the rigidbody, which does the actual moving. Both kinds
 * of order pass through `Order`, which also fires `onMove` and refreshes the drawing depth.
 */
#include "game/units/fighters/Mover.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Valdrenn::Gameplay::Units {

namespace {
constexpr float DEPTH_PER_HEIGHT = 0.1f;  // z follows y, so that lower fighters are drawn in front
constexpr float FOLLOW_WHILE_STRIKING = 0.5f;
}  // namespace

void Mover::Awake() { _rigidbody = GetComponent<Engine::Rigidbody2D>(); }

void Mover::Move(Engine::Vector2 direction) { Order(direction.normalized() * speed); }

void Mover::MoveTo(Engine::Vector3 destination, bool andAttack) {
  // The heading is taken once per call and nothing here stops at the destination, so the caller
  // repeats the order and calls `StopMoving`.
  const Engine::Vector2 direction = destination.xy() - transform().position().xy();
  Order(direction.normalized() * speed * (andAttack ? FOLLOW_WHILE_STRIKING : 1.0f));
}

void Mover::StopMoving() { _rigidbody->SetVelocity({}); }

void Mover::Order(Engine::Vector2 velocity) {
  _rigidbody->SetVelocity(velocity);
  onMove.Invoke();
  const Engine::Vector3 position = transform().position();
  // At y = 2 the fighter gets z = 0.2.
  transform().SetPosition({position.x, position.y, position.y * DEPTH_PER_HEIGHT});
}

}  // namespace Valdrenn::Gameplay::Units
