#pragma once
#include <array>

#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Vector.h"
#include "game/look/FighterLook.h"

namespace Valdrenn::Content {
class ContentValue;
}  // namespace Valdrenn::Content

namespace Valdrenn::Gameplay::Units {

class TemplatePartRegistry;

// A fighter as its template's "Fighter" part defines it: read and checked once when the content loads, then every
// copy is built from it. The content gives every member that its comment does not call optional.
struct FighterDefinition {
  enum class Behaviour { Idle, DefendTower, GoToTower, SimpleAttack, OnlyTowerAttack };
  enum class AttackerKind { Point, Area };

  FighterLook look;        // "look": {"body", "bodyShape", "headGear", "weapon", "size", "head" (optional)}
  int place = 0;            // "place": the formation place's name, 0 to 7
  float aggressRadius = 0;  // "aggressRadius", world units: enemies this near are sought out
  float attackRadius = 0;   // "attackRadius", world units: enemies this near are struck

  AttackerKind attacker = AttackerKind::Point;  // "attacker.kind": "Point" or "Area"
  float firstAttackDelay = 0;                   // "attacker.firstAttackDelay", seconds
  float areaRadius = 0;                         // "attacker.areaRadius", world units; Area only
  Engine::Vector2 areaCenter{};                 // "attacker.areaCenter", world units from the fighter; Area only

  // "modes": {"tower", "defense", "attack"}: the behaviour each mode hook runs, in this order.
  std::array<Behaviour, 3> modes{};
  // "clips": {"idle", "walk", "attack", "blow", "death"}, seconds; one controller shared by every copy.
  Engine::AnimatorControllerPtr clips;
  // "sounds": {"attack", "death", "spawn"}, each optional; a clip without a name plays nothing.
  Engine::AudioClip attackSound;
  Engine::AudioClip deathSound;
  Engine::AudioClip spawnSound;

  float radius = 0;  // "body.radius", world units of the collider
  float mass = 0;    // "body.mass", kilograms; more than 0
  float drag = 0;    // "body.drag", per second; 0 or more

  // "flags": a list of "Shield" (drawn with a shield; in `look`), "Stunnable", "Flying"; optional.
  bool stunnable = false;
  bool flying = false;
  float healthBarWidth = 0.8f;  // "healthBarWidth", world units; optional
};

// Registers the part kind "Fighter": everything a fighter is made of besides its abilities (look, body, brain,
// mover, animator, attacker, the behaviour on each mode hook, health bar, effects, sounds and the unit).
void AddFighterParts(TemplatePartRegistry& registry);

// The look a "Fighter" part gives its fighter (its side colour left at the look's default).
FighterLook ReadFighterLook(const Content::ContentValue& part);

}  // namespace Valdrenn::Gameplay::Units
