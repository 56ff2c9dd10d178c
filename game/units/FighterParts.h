#pragma once

namespace Valdrenn::Gameplay::Units {

class TemplatePartRegistry;

// Registers the part kind "Fighter": everything a fighter is made of besides its abilities (look, body, brain,
// mover, animator, attacker, the behaviour on each mode hook, health bar, effects, sounds and the unit).
void AddFighterParts(TemplatePartRegistry& registry);

}  // namespace Valdrenn::Gameplay::Units
