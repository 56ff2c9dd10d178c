/*
 * Pushes a struck body along the line from this fighter to it.
 */
#include "game/units/abilities/Pusher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/units/fighters/DamageableObject.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void Pusher::Push(DamageableObject* target) {
  if (!target) return;
  auto* body = target->GetComponent<Engine::Rigidbody2D>();
  if (!body) return;
  const Engine::Vector2 away = target->transform().position().xy() - transform().position().xy();
  // With force 10, an offset of 4 gives 10 and one of 0.5 gives 5; the floor of 1 also avoids
  // dividing by zero.
  const float scale = std::max(away.magnitude(), 1.0f);
  body->AddForce(away * (_pushForce / scale), Engine::ForceMode2D::Impulse);
}

}  // namespace Valdrenn::Gameplay::Units::Abilities
