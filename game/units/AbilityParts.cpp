#include "game/units/AbilityParts.h"

#include "engine/core/GameObject.h"
#include "game/units/Attacker.h"
#include "game/units/Damager.h"
#include "game/units/TemplatePartRegistry.h"

namespace Valdrenn::Gameplay::Units {

void AddAbilityParts(TemplatePartRegistry& registry) {
  // A blow that hurts the struck target by the fighter's damage.
  registry.Add("Damager", [](Engine::GameObject& object, const Content::ContentValue&) {
    auto& damager = object.AddComponent<Abilities::Damager>();
    object.GetComponent<Attacker>()->onAttack.AddTemplateListener(
        [&damager](DamageableObject* target) { damager.GetDamage(target); }, damager.Guard());
  });
}

}  // namespace Valdrenn::Gameplay::Units
