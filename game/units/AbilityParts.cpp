/*
 * Turns the ability and projectile entries of a template into components on the object being
 * built. AddAbilityParts registers one builder for each kind of part; a builder adds its
 * component, fills it from the entry and, for an ability, connects it to the fighter's events
 * through WireBlow or WireCall. The order of parts matters: the attacker, brain, animator or
 * fighter is looked up while building, so the part that adds it must come earlier. The listeners
 * hold references to their component and carry its guard, which ties them to its lifetime.
 */
#include "game/units/AbilityParts.h"

#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "game/battle/ShapeContent.h"
#include "game/core/MainSettings.h"
#include "game/look/Palette.h"
#include "game/units/Ai.h"
#include "game/units/AreaProjectile.h"
#include "game/units/Attacker.h"
#include "game/units/CycleSpawner.h"
#include "game/units/Damager.h"
#include "game/units/ManaBubble.h"
#include "game/units/ManaMaker.h"
#include "game/units/OnceSpawner.h"
#include "game/units/PartReading.h"
#include "game/units/PopUpText.h"
#include "game/units/Pusher.h"
#include "game/units/Shooter.h"
#include "game/units/SimpleProjectile.h"
#include "game/units/Stunner.h"
#include "game/units/Suicider.h"
#include "game/units/TemplatePartRegistry.h"
#include "game/units/Unit.h"
#include "game/units/UnitTemplates.h"

namespace Valdrenn::Gameplay::Units {

namespace {

using Content::ContentValue;
using Engine::GameObject;

constexpr std::string_view ANIMATION_HOOK_PREFIX = "animation:";  // "animation:<event>": an animation event
constexpr int PROJECTILE_SORTING_ORDER = 10;                      // over the fighters

const Towers::ShapeContent SHAPES{Engine::Color::white()};

// A point left out of the content is the zero vector, not an error.
Engine::Vector3 PointOf(const ContentValue& part, std::string_view member) {
  return part.Has(member) ? Towers::ShapeContent::ReadVector(part[member]) : Engine::Vector3{};
}

// A child holding a particle effect, from the part's member `member` ({"at"} and the particle settings).
Engine::ParticleEffect* EffectOf(GameObject& owner, const ContentValue& part, std::string_view member) {
  // A missing effect is a null pointer, so a builder that cannot do without one has to check the
  // entry itself, as BuildCycleSpawner does. The child is named after the member, such as
  // "destroyEffect".
  if (!part.Has(member)) return nullptr;
  const ContentValue value = part[member];
  return &AddEffect(owner, std::string(member), PointOf(value, "at"), ReadParticles(value));
}

template <class T>
T& Need(const GameObject& object, const ContentValue& part, const char* what) {
  // Fail does not return, so callers get a reference they need not test. The message is built from
  // `what`: "an attacker" gives "needs an attacker from a part before it".
  T* component = object.GetComponent<T>();
  if (!component) part.Fail(std::string("needs ") + what + " from a part before it");
  return *component;
}

// Runs `call` on every hook the part's "on" list names: "onAttack" (each struck target), "onDead", "onHit", the
// brain's "onAttackMode", "onDefenseMode", "onTowerMode" (each frame of that mode), or "animation:<event>".
void WireCall(const GameObject& object, const ContentValue& part, const std::function<void()>& call,
              const Engine::ListenerGuard& guard) {
  // Each name in the list adds a listener of its own, so a part may answer to several hooks, and a
  // name listed twice makes the call run twice for one event.
  for (const ContentValue& hookValue : part["on"].Elements()) {
    const std::string hook = hookValue.AsText();
    if (hook == "onAttack") {
      // The struck target is dropped here, because `call` takes no argument; abilities that need
      // the target go through WireBlow.
      Need<Attacker>(object, hookValue, "an attacker").onAttack.AddTemplateListener(
          [call](DamageableObject*) { call(); }, guard);
    } else if (hook == "onDead" || hook == "onHit") {
      auto& damageable = Need<DamageableObject>(object, hookValue, "a fighter");
      (hook == "onDead" ? damageable.onDead : damageable.onHit).AddTemplateListener(call, guard);
    } else if (hook == "onAttackMode" || hook == "onDefenseMode" || hook == "onTowerMode") {
      // These are the events that Ai::Relay passes on, so calls wired to them pause while the
      // brain is disabled or stunned.
      auto& ai = Need<Ai>(object, hookValue, "a brain");
      Engine::Event<>& modeHook =
          hook == "onAttackMode" ? ai.onAttackMode : hook == "onDefenseMode" ? ai.onDefenseMode : ai.onTowerMode;
      modeHook.AddTemplateListener(call, guard);
    } else if (hook.starts_with(ANIMATION_HOOK_PREFIX)) {
      // The animator raises one event for all names, so the listener compares the name itself:
      // "animation:shoot" answers to "shoot" alone. The name is captured by value because this
      // local is gone when the event comes.
      std::string event = hook.substr(ANIMATION_HOOK_PREFIX.size());
      Need<Engine::Animator>(object, hookValue, "an animator")
          .onAnimationEvent.AddTemplateListener(
              [call, event](const std::string& raised) {
                if (raised == event) call();
              },
              guard);
    } else {
      // A misspelt hook stops the load here; otherwise the ability would simply not fire, with
      // nothing to show why.
      hookValue.Fail("\"" + hook + "\" is not a hook");
    }
  }
}

// Runs `call` with every target the fighter's attacker strikes.
void WireBlow(const GameObject& object, const ContentValue& part, std::function<void(DamageableObject*)> call,
              const Engine::ListenerGuard& guard) {
  // Reads no "on" list: abilities wired this way answer to the attacker's blows whatever the
  // content says.
  Need<Attacker>(object, part, "an attacker").onAttack.AddTemplateListener(std::move(call), guard);
}

// Returns the address of the card inside the settings' own list, so the pointer holds only as long
// as that list is left unchanged. Names must match exactly, and the first of two equal names wins.
const Card* MinionCard(const ContentValue& value) {
  const std::string name = value.AsText();
  for (const Card& card : MainSettings::Instance->minionCards) {
    if (card.name == name) return &card;
  }
  value.Fail("\"" + name + "\" is not a minion card");
}

// A summoner of the part's minion card, on a fighter built by an earlier part.
template <class Spawner>
Spawner& AddSpawner(GameObject& object, const ContentValue& part) {
  const Card* minion = MinionCard(part["minion"]);
  // Called for its check alone. Together with the card lookup above it comes before AddComponent,
  // so a faulty entry fails before the spawner exists.
  Need<Unit>(object, part, "a fighter");
  auto& spawner = object.AddComponent<Spawner>();
  spawner._spawnUnit = minion;
  // The points become children of the fighter. Unlike the start delay, which falls back to the
  // component's own default, the list has no fallback here.
  for (const ContentValue& at : part["spawnPoints"].Elements()) {
    spawner._spawnPoints.push_back(&AddPoint(object, "SpawnPoint", Towers::ShapeContent::ReadVector(at)));
  }
  spawner._startDelay = FloatOr(part, "startDelay", spawner._startDelay);
  WireCall(object, part, [&spawner] { spawner.Spawn(); }, spawner.Guard());
  return spawner;
}

void BuildDamager(GameObject& object, const ContentValue& part) {
  auto& damager = object.AddComponent<Abilities::Damager>();
  // The lambda refers to the component itself, so the guard must be the damager's own, not the
  // attacker's. The other blow builders follow the same pattern.
  WireBlow(object, part, [&damager](DamageableObject* target) { damager.GetDamage(target); }, damager.Guard());
}

void BuildStunner(GameObject& object, const ContentValue& part) {
  auto& stunner = object.AddComponent<Stunner>();
  // Passing the field as its own fallback keeps the default in the component's class, so it is not
  // repeated here.
  stunner._stunTime = FloatOr(part, "stunTime", stunner._stunTime);
  WireBlow(object, part, [&stunner](DamageableObject* target) { stunner.Stun(target); }, stunner.Guard());
}

void BuildPusher(GameObject& object, const ContentValue& part) {
  auto& pusher = object.AddComponent<Abilities::Pusher>();
  pusher._pushForce = FloatOr(part, "pushForce", pusher._pushForce);
  WireBlow(object, part, [&pusher](DamageableObject* target) { pusher.Push(target); }, pusher.Guard());
}

void BuildSuicider(GameObject& object, const ContentValue& part) {
  auto& suicider = object.AddComponent<Abilities::Suicider>();
  WireBlow(object, part, [&suicider](DamageableObject* target) { suicider.Suicide(target); }, suicider.Guard());
}

void BuildManaMaker(GameObject& object, const ContentValue& part) {
  auto& maker = object.AddComponent<Abilities::ManaMaker>();
  // The text starts empty, and the maker gets both the label and its animator so that it can fill
  // in the label later. When mana is made is left to the part's "on" list.
  const PopUpText popUp = AddPopUpText(object, PointOf(part, "textAt"), "", Palette::MANA_BLUE);
  maker._manaText = popUp.text;
  maker._manaTextAnimator = popUp.animator;
  maker._pickUpSound = ClipOr(part, "pickUpSound");
  WireCall(object, part, [&maker] { maker.MakeMana(); }, maker.Guard());
}

void BuildOnceSpawner(GameObject& object, const ContentValue& part) { AddSpawner<Abilities::OnceSpawner>(object, part); }

void BuildCycleSpawner(GameObject& object, const ContentValue& part) {
  // EffectOf would quietly give null for a missing member; failing here keeps _spawnEffect from
  // being null on a finished spawner.
  if (!part.Has("spawnEffect")) part.Fail("needs a \"spawnEffect\"");
  auto& spawner = AddSpawner<Abilities::CycleSpawner>(object, part);
  spawner._cycleCooldown = FloatOr(part, "cycleCooldown", spawner._cycleCooldown);
  if (part.Has("maxMinionCount")) spawner._maxMinionCount = part["maxMinionCount"].AsInt();
  spawner._spawnEffect = EffectOf(object, part, "spawnEffect");
}

// The projectile is looked up among the game's templates: a part builder does not know the registry that holds
// its template, and a registry may be moved after its builders were added.
void BuildShooter(GameObject& object, const ContentValue& part) {
  auto& shooter = object.AddComponent<Abilities::Shooter>();
  // Found by name while the fighter is built, not at the first shot.
  shooter._projectile = GameUnitTemplates().Template(part["projectile"].AsText());
  shooter._shootPoint = &AddPoint(object, "ShootPoint", PointOf(part, "shootPoint"));
  WireBlow(object, part, [&shooter](DamageableObject* target) { shooter.Shoot(target); }, shooter.Guard());
}

void AddSprite(GameObject& object, const ContentValue& part, int sortingOrder) {
  auto& renderer = object.AddComponent<Engine::ShapeRenderer>();
  renderer.parts = SHAPES.ReadSprite(part["sprite"]);
  renderer.sortingOrder = sortingOrder;
}

// Reads the settings both projectile kinds share. Speed and hit sound may be left out, and without
// "destroyEffect" the pointer stays null.
void ReadProjectile(GameObject& object, const ContentValue& part, Projectiles::Projectile& projectile) {
  projectile._speed = FloatOr(part, "speed", projectile._speed);
  // Written as a negation so that NaN fails as well as 0 and negative speeds, with which a
  // projectile would not get to its target.
  if (!(projectile._speed > 0)) part["speed"].Fail("must be above 0");
  projectile._hitSound = ClipOr(part, "hitSound");
  projectile.destroyEffect = EffectOf(object, part, "destroyEffect");
}

void BuildSimpleProjectile(GameObject& object, const ContentValue& part) {
  AddSprite(object, part, PROJECTILE_SORTING_ORDER);
  ReadProjectile(object, part, object.AddComponent<Projectiles::SimpleProjectile>());
}

void BuildAreaProjectile(GameObject& object, const ContentValue& part) {
  AddSprite(object, part, PROJECTILE_SORTING_ORDER);
  auto& projectile = object.AddComponent<Projectiles::AreaProjectile>();
  ReadProjectile(object, part, projectile);
  // Required, unlike the speed: there is no default to fall back on. A radius equal to the minimum
  // is accepted.
  projectile._explosionRadius = part["explosionRadius"].AsFloat();
  if (projectile._explosionRadius < Projectiles::AreaProjectile::MIN_EXPLOSION_RADIUS) {
    part["explosionRadius"].Fail("must be at least the contact radius 0.1, or the enemy touched is missed");
  }
}

void BuildManaBubble(GameObject& object, const ContentValue& part) {
  AddSprite(object, part, PROJECTILE_SORTING_ORDER);
  auto& bubble = object.AddComponent<ManaBubble>();
  if (part.Has("manaBonus")) bubble._manaBonus = part["manaBonus"].AsInt();
  bubble._decreasePosY = FloatOr(part, "decreasePosY", bubble._decreasePosY);
  bubble._timeLife = FloatOr(part, "timeLife", bubble._timeLife);
  bubble._pickUpEffect = EffectOf(object, part, "pickUpEffect");
  bubble._pickUpSound = ClipOr(part, "pickUpSound");
  // Must come after _manaBonus is read, since the label is spelled from it: a bonus of 3 gives
  // "+3". The bubble gets the animator alone, as the wording is settled here.
  bubble._manaTextAnimator =
      AddPopUpText(object, PointOf(part, "textAt"), "+" + std::to_string(bubble._manaBonus), Palette::MANA_BLUE).animator;
}

}  // namespace

// The strings are the kind names that templates ask for, so renaming one means changing the
// content too.
void AddAbilityParts(TemplatePartRegistry& registry) {
  registry.Add("Damager", BuildDamager);
  registry.Add("Stunner", BuildStunner);
  registry.Add("Pusher", BuildPusher);
  registry.Add("Suicider", BuildSuicider);
  registry.Add("ManaMaker", BuildManaMaker);
  registry.Add("OnceSpawner", BuildOnceSpawner);
  registry.Add("CycleSpawner", BuildCycleSpawner);
  registry.Add("Shooter", BuildShooter);
  registry.Add("SimpleProjectile", BuildSimpleProjectile);
  registry.Add("AreaProjectile", BuildAreaProjectile);
  registry.Add("ManaBubble", BuildManaBubble);
}

}  // namespace Valdrenn::Gameplay::Units
