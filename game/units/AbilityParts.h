#pragma once

namespace Valdrenn::Gameplay::Units {

class TemplatePartRegistry;

// Registers the template part kinds of the fighters' abilities and of projectiles.
void AddAbilityParts(TemplatePartRegistry& registry);

}  // namespace Valdrenn::Gameplay::Units
