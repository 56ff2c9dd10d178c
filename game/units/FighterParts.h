#pragma once
#include "engine/render/Look.h"
#include "game/content/ContentReader.h"

namespace Valdrenn::Gameplay::Units {

class TemplatePartRegistry;

// Registers the part kind "Fighter": everything a fighter is made of besides its abilities (look, body, brain,
// mover, animator, attacker, the behaviour on each mode hook, health bar, effects, sounds and the unit).
void AddFighterParts(TemplatePartRegistry& registry);

// The look a "Fighter" part gives its fighter (its side colour left at the look's default).
Engine::Look ReadFighterLook(const Content::ContentValue& part);

}  // namespace Valdrenn::Gameplay::Units
