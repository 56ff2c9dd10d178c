#pragma once
#include <string>

#include "engine/core/Template.h"
#include "game/units/templates/ShapeContent.h"

namespace Valdrenn::Gameplay::Towers {

// A whole tower cannon from its content: look, physics body, mover, point attacker, animator and brain, with the
// brain's three mode hooks wired to the cannon's modes and every blow dealing the attacker's damage to the target.
// The cannon has no collider: nothing pushes it and nothing can hit it.
Engine::TemplatePtr MakeCannonTemplate(std::string name, const Content::ContentValue& cannon,
                                       const Units::ShapeContent& shapes, bool facesLeft);

}  // namespace Valdrenn::Gameplay::Towers
