/*
 * Turns a cannon's content into a template in two steps: every content value is read up front, and
 * a stored build function later assembles a game object from those values. The build adds the
 * parts, gives them their numbers and then joins them through events, so that a blow reaches the
 * target's health and a mode hook runs the brain's matching mode method.
 */
#include "game/battle/CannonTemplate.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "game/battle/TowerCannon.h"
#include "game/content/ContentReader.h"
#include "game/units/fighters/DamageableObject.h"
#include "game/units/fighters/Mover.h"
#include "game/units/templates/PartReading.h"
#include "game/units/fighters/PointAttacker.h"
#include "game/units/fighters/UnitAnimator.h"

namespace Valdrenn::Gameplay::Towers {

using Content::ContentValue;

Engine::TemplatePtr MakeCannonTemplate(std::string name, const ContentValue& cannon, const Units::ShapeContent& shapes,
                                       bool facesLeft) {
  // All content is read before the template exists, so a value that cannot be read fails here and
  // not later, when a cannon is being built.
  const std::vector<Engine::ShapePart> look = shapes.ReadSprite(cannon["look"]);
  const Engine::AnimatorControllerPtr animations = Units::ReadClips(cannon["clips"], "Cannon");
  const float speed = cannon["speed"].AsFloat();
  const float drag = cannon["drag"].AsFloat();
  const float hitSpeed = cannon["hitSpeed"].AsFloat();
  const float firstAttackDelay = cannon["firstAttackDelay"].AsFloat();
  const float aggressRadius = cannon["aggressRadius"].AsFloat();
  const float attackRadius = cannon["attackRadius"].AsFloat();
  const Engine::AudioClip attackSound{cannon["attackSound"].AsText()};

  // Captured by value because the function outlives this call: the locals are copied into it, and
  // it holds no reference to `cannon` or `shapes`.
  return Engine::MakeTemplate(std::move(name), [=](Engine::GameObject& object) {
    // The look faces +x; the cannon turns by its x scale, toward its target once it has one.
    if (facesLeft) object.transform().SetLocalScale({-1, 1, 1});
    auto& renderer = object.AddComponent<Engine::ShapeRenderer>();
    renderer.parts = look;
    renderer.sortingOrder = -1;  // behind its tower: hidden inside it, peeking over the battlement when out
    auto& body = object.AddComponent<Engine::Rigidbody2D>();
    body.SetDrag(drag);  // the cannon comes to rest soon after its last walking order
    object.AddComponent<Units::Mover>().speed = speed;
    auto& attacker = object.AddComponent<Units::PointAttacker>();
    attacker.hitSpeed = hitSpeed;
    attacker.firstAttackDelay = firstAttackDelay;
    attacker._attackSound = attackSound;
    auto& animator = object.AddComponent<Engine::Animator>(animations);
    object.AddComponent<Units::UnitAnimator>();
    auto& brain = object.AddComponent<Units::TowerCannon>();
    brain.aggressRadius = aggressRadius;
    brain.attackRadius = attackRadius;

    Units::StrikeOnBlows(animator, attacker);
    // The damage is read from the attacker at each blow, not copied at build time, so a value set
    // on the attacker after the build counts from the next blow. The template itself sets none.
    attacker.onAttack.AddTemplateListener(
        [&attacker](DamageableObject* target) { target->TakeDamage(attacker.damage); }, attacker.Guard());
    brain.onAttackMode.AddTemplateListener([&brain] { brain.AttackMode(); }, brain.Guard());
    brain.onDefenseMode.AddTemplateListener([&brain] { brain.DefenseMode(); }, brain.Guard());
    brain.onTowerMode.AddTemplateListener([&brain] { brain.TowerMode(); }, brain.Guard());
  });
}

}  // namespace Valdrenn::Gameplay::Towers
