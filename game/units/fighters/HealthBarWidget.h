#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"

namespace Valdrenn::Gameplay {

class HealthBar;

// Hangs a health bar over `owner`: a world-space canvas `offset` from it (world units), `width` wide, with a dark
// back and the fill on a slider that the bar shows and hides. Gives the bar, for the owner's damageable object.
HealthBar& AddHealthBar(Engine::GameObject& owner, Engine::Vector3 offset, float width);

}  // namespace Valdrenn::Gameplay
