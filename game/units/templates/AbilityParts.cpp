/*
 * Turns the content description of fighter abilities, projectiles and mana bubbles into
 * components. Each kind has a reader that checks its part once and returns a build function; that
 * function holds the checked values as copies and adds the components to the object it is given.
 * Ability parts connect to the fighter through its events, with WireBlow for calls that need the
 * struck target and WireCall for those that only need the moment. The fighter's part must
 * therefore come first, while projectiles and bubbles stand alone. AddAbilityParts puts the
 * readers in the registry under their kind names.
 */
#include "game/units/templates/AbilityParts.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Text.h"
#include "game/content/ContentReader.h"
#include "game/core/MainSettings.h"
#include "game/look/Palette.h"
#include "game/units/fighters/Ai.h"
#include "game/units/projectiles/AreaProjectile.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/abilities/CycleSpawner.h"
#include "game/units/abilities/Damager.h"
#include "game/units/lane/ManaBubble.h"
#include "game/units/abilities/ManaMaker.h"
#include "game/units/abilities/OnceSpawner.h"
#include "game/units/templates/PartReading.h"
#include "game/units/fighters/PopUpText.h"
#include "game/units/abilities/Pusher.h"
#include "game/units/templates/ShapeContent.h"
#include "game/units/abilities/Shooter.h"
#include "game/units/projectiles/SimpleProjectile.h"
#include "game/units/abilities/Stunner.h"
#include "game/units/abilities/Suicider.h"
#include "game/units/templates/TemplatePartRegistry.h"
#include "game/units/fighters/Unit.h"
#include "game/units/templates/UnitTemplates.h"

namespace Valdrenn::Gameplay::Units {

namespace {

using Content::ContentValue;
using Engine::GameObject;

// Named once because the registry and ReadShooter's list of allowed kinds must agree on both
// names.
constexpr const char* SIMPLE_PROJECTILE_KIND = "SimpleProjectile";
constexpr const char* AREA_PROJECTILE_KIND = "AreaProjectile";
constexpr std::string_view ANIMATION_HOOK_PREFIX = "animation:";  // "animation:<event>": an animation event
constexpr int PROJECTILE_SORTING_ORDER = 10;                      // over the fighters

const ShapeContent SHAPES{Engine::Color::white()};

// A member left out gives the origin, so the point lies on the object itself.
Engine::Vector3 PointOf(const ContentValue& part, std::string_view member) {
  return part.Has(member) ? ShapeContent::ReadVector(part[member]) : Engine::Vector3{};
}

// A particle effect on a child of the built object.
struct EffectDefinition {
  std::string name;                    // the child's name: the member it was read from
  Engine::Vector3 at;                  // "at", world units from the object; optional
  Engine::ParticleSettings particles;  // the other members; see ReadParticles
};

// The part's member `member` ({"at"} and the particle settings), when the part has it.
std::optional<EffectDefinition> ReadEffect(const ContentValue& part, std::string_view member) {
  // Empty means no effect at all: AddEffectOf then adds no child and gives null.
  if (!part.Has(member)) return std::nullopt;
  const ContentValue value = part[member];
  return EffectDefinition{std::string(member), PointOf(value, "at"), ReadParticles(value)};
}

Engine::ParticleEffect* AddEffectOf(GameObject& owner, const std::optional<EffectDefinition>& effect) {
  return effect ? &AddEffect(owner, effect->name, effect->at, effect->particles) : nullptr;
}

// A hook of the fighter that a part's operation runs on.
struct Hook {
  // A new kind needs a case in WireCall and, unless it carries an event, a row in the NAMED table
  // of ReadHooks.
  enum class Kind { OnAttack, OnDead, OnHit, OnAttackMode, OnDefenseMode, OnTowerMode, Animation };
  Kind kind = Kind::OnAttack;
  std::string event;  // Animation only: the animation event
};

// Every part of these kinds needs a fighter before it: the fighter gives the attacker, the brain, the animator and
// the health that the hooks and the blows come from.
void NeedFighter(const ContentValue& part, const PartContext& context) {
  // Checked while reading, so that WireCall and WireBlow can use the fighter's components without
  // null checks. Order counts: a fighter listed after this part does not satisfy it.
  if (!context.HasPart(FIGHTER_KIND)) part.Fail("needs a fighter from a part before it");
}

// The part's "on" list: "onAttack" (each struck target), "onDead", "onHit", the brain's "onAttackMode",
// "onDefenseMode", "onTowerMode" (each frame of that mode), or "animation:<event>".
std::vector<Hook> ReadHooks(const ContentValue& part) {
  static constexpr std::pair<std::string_view, Hook::Kind> NAMED[] = {{"onAttack", Hook::Kind::OnAttack},
                                                                      {"onDead", Hook::Kind::OnDead},
                                                                      {"onHit", Hook::Kind::OnHit},
                                                                      {"onAttackMode", Hook::Kind::OnAttackMode},
                                                                      {"onDefenseMode", Hook::Kind::OnDefenseMode},
                                                                      {"onTowerMode", Hook::Kind::OnTowerMode}};
  // Order and repeats are kept: a hook listed twice is wired twice, and the operation then runs
  // twice per event.
  std::vector<Hook> hooks;
  for (const ContentValue& value : part["on"].Elements()) {
    const std::string name = value.AsText();
    // Tested before the table because the text after the prefix is free: "animation:cast" gives
    // the event "cast", and its spelling is not checked here.
    if (name.starts_with(ANIMATION_HOOK_PREFIX)) {
      hooks.push_back({Hook::Kind::Animation, name.substr(ANIMATION_HOOK_PREFIX.size())});
      continue;
    }
    const auto named = std::ranges::find(NAMED, name, &std::pair<std::string_view, Hook::Kind>::first);
    if (named == std::end(NAMED)) value.Fail("\"" + name + "\" is not a hook");
    hooks.push_back({named->second, {}});
  }
  return hooks;
}

// Runs `call` on each of the hooks; the fighter's part has put every hook's component on the object.
void WireCall(const GameObject& object, const std::vector<Hook>& hooks, const std::function<void()>& call,
              const Engine::ListenerGuard& guard) {
  // Both are dereferenced unchecked; NeedFighter in the reader is what guarantees them.
  Ai& ai = *object.GetComponent<Ai>();
  DamageableObject& damageable = *object.GetComponent<DamageableObject>();
  for (const Hook& hook : hooks) {
    switch (hook.kind) {
      case Hook::Kind::OnAttack:
        // The event passes the struck target, which call has no use for; WireBlow is the way to
        // keep it.
        object.GetComponent<Attacker>()->onAttack.AddTemplateListener([call](DamageableObject*) { call(); }, guard);
        break;
      case Hook::Kind::OnDead: damageable.onDead.AddTemplateListener(call, guard); break;
      case Hook::Kind::OnHit: damageable.onHit.AddTemplateListener(call, guard); break;
      case Hook::Kind::OnAttackMode: ai.onAttackMode.AddTemplateListener(call, guard); break;
      case Hook::Kind::OnDefenseMode: ai.onDefenseMode.AddTemplateListener(call, guard); break;
      case Hook::Kind::OnTowerMode: ai.onTowerMode.AddTemplateListener(call, guard); break;
      case Hook::Kind::Animation:
        // Animation events of different names arrive on this one channel, so the listener compares
        // names. The name is copied into the listener because hook is only a reference into the
        // list being walked.
        object.GetComponent<Engine::Animator>()->onAnimationEvent.AddTemplateListener(
            [call, event = hook.event](const std::string& raised) {
              if (raised == event) call();
            },
            guard);
        break;
    }
  }
}

// Runs `call` with every target the fighter's attacker strikes.
void WireBlow(const GameObject& object, std::function<void(DamageableObject*)> call,
              const Engine::ListenerGuard& guard) {
  object.GetComponent<Attacker>()->onAttack.AddTemplateListener(std::move(call), guard);
}

// A reader of a part that only strikes with each blow: `Ability` gets the blow's target through `strike`.
template <class Ability, auto strike>
PartBuild ReadStriker(const ContentValue& part, PartContext& context) {
  part.OnlyMembers({"kind"});
  NeedFighter(part, context);
  return [](GameObject& object) {
    auto& ability = object.AddComponent<Ability>();
    // The listener keeps a reference to ability, so it is registered with that component's own
    // guard, as are the other listeners here.
    WireBlow(
        object, [&ability](DamageableObject* target) { (ability.*strike)(target); }, ability.Guard());
  };
}

PartBuild ReadStunner(const ContentValue& part, PartContext& context) {
  part.OnlyMembers({"kind", "stunTime"});
  NeedFighter(part, context);
  const std::optional<float> stunTime = OptionalNumber(part, "stunTime", Bound::NotNegative);  // seconds
  return [stunTime](GameObject& object) {
    auto& stunner = object.AddComponent<Stunner>();
    // Tests for presence, not for a value above 0: a "stunTime" of 0 is set, while a member left
    // out keeps the component's default. The other optional members work the same way.
    if (stunTime) stunner._stunTime = *stunTime;
    WireBlow(
        object, [&stunner](DamageableObject* target) { stunner.Stun(target); }, stunner.Guard());
  };
}

PartBuild ReadPusher(const ContentValue& part, PartContext& context) {
  part.OnlyMembers({"kind", "pushForce"});
  NeedFighter(part, context);
  const std::optional<float> pushForce = OptionalNumber(part, "pushForce", Bound::NotNegative);  // impulse
  return [pushForce](GameObject& object) {
    auto& pusher = object.AddComponent<Abilities::Pusher>();
    if (pushForce) pusher._pushForce = *pushForce;
    WireBlow(
        object, [&pusher](DamageableObject* target) { pusher.Push(target); }, pusher.Guard());
  };
}

PartBuild ReadManaMaker(const ContentValue& part, PartContext& context) {
  part.OnlyMembers({"kind", "on", "textAt", "pickUpSound"});
  NeedFighter(part, context);
  // Read now so that a wrong hook name fails with the template and not when a fighter is built;
  // the build function then carries its own copy.
  const std::vector<Hook> hooks = ReadHooks(part);
  const Engine::Vector3 textAt = PointOf(part, "textAt");  // world units from the fighter
  const Engine::AudioClip pickUpSound = ClipOr(part, "pickUpSound");
  return [hooks, textAt, pickUpSound](GameObject& object) {
    auto& maker = object.AddComponent<Abilities::ManaMaker>();
    // The text starts empty and the maker gets the text as well as its animator, whereas a mana
    // bubble's wording is fixed when it is built.
    const PopUpText popUp = AddPopUpText(object, textAt, "", Palette::MANA_BLUE);
    maker._manaText = popUp.text;
    maker._manaTextAnimator = popUp.animator;
    maker._pickUpSound = pickUpSound;
    WireCall(
        object, hooks, [&maker] { maker.MakeMana(); }, maker.Guard());
  };
}

// A summoner of minions, on a fighter built by an earlier part.
struct SpawnerDefinition {
  std::string minion;                        // "minion": the name of a minion card of the game tables
  std::vector<Engine::Vector3> spawnPoints;  // "spawnPoints": world units from the fighter, one minion at each
  std::optional<float> startDelay;           // "startDelay", seconds; absent: the spawner's own default
  std::vector<Hook> on;                      // "on": the hooks that summon
};

// Reads what both spawners share. It doesn't call OnlyMembers, because the allowed members differ;
// the callers do that first.
SpawnerDefinition ReadSpawner(const ContentValue& part, PartContext& context) {
  NeedFighter(part, context);
  SpawnerDefinition spawner;
  const ContentValue minion = part["minion"];
  spawner.minion = minion.AsText();
  // The value is kept beside its text so that the failure is raised on the member at fault.
  if (!context.HasMinionCard(spawner.minion)) minion.Fail("\"" + spawner.minion + "\" is not a minion card");
  for (const ContentValue& at : part["spawnPoints"].Elements()) {
    spawner.spawnPoints.push_back(ShapeContent::ReadVector(at));
  }
  spawner.startDelay = OptionalNumber(part, "startDelay", Bound::NotNegative);
  spawner.on = ReadHooks(part);
  return spawner;
}

// The minion card checked when the template was read, in the tables of the running game.
const Card* MinionCard(const std::string& name) {
  // Returns the address of the table's own entry, which the spawner keeps, so the list must not be
  // moved or resized while spawners use it. Of two cards with one name the first wins.
  for (const Card& card : MainSettings::Instance->minionCards) {
    if (card.name == name) return &card;
  }
  // The reader checked the name against its context, this checks the running game's tables; a
  // mismatch between them ends here instead of as a null card in a spawner.
  throw std::logic_error("the game tables hold no minion card \"" + name + "\", which a unit template names");
}

// Adds the spawner kind asked for and fills in the shared settings, then returns it so that the
// caller can set what only its kind has. Spawner must offer _spawnUnit, _spawnPoints, _startDelay,
// Spawn and Guard.
template <class Spawner>
Spawner& AddSpawner(GameObject& object, const SpawnerDefinition& definition) {
  auto& spawner = object.AddComponent<Spawner>();
  spawner._spawnUnit = MinionCard(definition.minion);
  for (const Engine::Vector3& at : definition.spawnPoints)
    spawner._spawnPoints.push_back(&AddPoint(object, "SpawnPoint", at));
  if (definition.startDelay) spawner._startDelay = *definition.startDelay;
  WireCall(
      object, definition.on, [&spawner] { spawner.Spawn(); }, spawner.Guard());
  return spawner;
}

PartBuild ReadOnceSpawner(const ContentValue& part, PartContext& context) {
  part.OnlyMembers({"kind", "minion", "spawnPoints", "startDelay", "on"});
  // ReadSpawner runs here in the capture, once per part read and not once per object built.
  return [spawner = ReadSpawner(part, context)](GameObject& object) {
    AddSpawner<Abilities::OnceSpawner>(object, spawner);
  };
}

PartBuild ReadCycleSpawner(const ContentValue& part, PartContext& context) {
  part.OnlyMembers(
      {"kind", "minion", "spawnPoints", "startDelay", "on", "cycleCooldown", "maxMinionCount", "spawnEffect"});
  // ReadEffect would accept a missing member, so this check is what keeps _spawnEffect from being
  // null on a cycle spawner.
  if (!part.Has("spawnEffect")) part.Fail("needs a \"spawnEffect\"");
  const SpawnerDefinition spawner = ReadSpawner(part, context);
  const std::optional<float> cycleCooldown = OptionalNumber(part, "cycleCooldown", Bound::NotNegative);  // seconds
  std::optional<int> maxMinionCount;
  if (part.Has("maxMinionCount")) maxMinionCount = part["maxMinionCount"].AsInt();
  const std::optional<EffectDefinition> spawnEffect = ReadEffect(part, "spawnEffect");
  return [spawner, cycleCooldown, maxMinionCount, spawnEffect](GameObject& object) {
    // The hooks are wired before the lines below set the cycle's own values, so none of them may
    // fire while the object is being built.
    auto& cycle = AddSpawner<Abilities::CycleSpawner>(object, spawner);
    if (cycleCooldown) cycle._cycleCooldown = *cycleCooldown;
    if (maxMinionCount) cycle._maxMinionCount = *maxMinionCount;
    cycle._spawnEffect = AddEffectOf(object, spawnEffect);
  };
}

PartBuild ReadShooter(const ContentValue& part, PartContext& context) {
  part.OnlyMembers({"kind", "projectile", "shootPoint"});
  NeedFighter(part, context);
  const ContentValue projectileName = part["projectile"];
  // The shot is a template of its own, and the list limits it to the two projectile kinds; the
  // other kinds registered below don't build a Projectile.
  Engine::TemplatePtr projectile = context.Template(projectileName, {SIMPLE_PROJECTILE_KIND, AREA_PROJECTILE_KIND});
  const Engine::Vector3 shootPoint = PointOf(part, "shootPoint");  // world units from the fighter
  return [projectile, shootPoint](GameObject& object) {
    auto& shooter = object.AddComponent<Abilities::Shooter>();
    shooter._projectile = projectile;
    shooter._shootPoint = &AddPoint(object, "ShootPoint", shootPoint);
    WireBlow(
        object, [&shooter](DamageableObject* target) { shooter.Shoot(target); }, shooter.Guard());
  };
}

void AddSprite(GameObject& object, const std::vector<Engine::ShapePart>& sprite) {
  auto& renderer = object.AddComponent<Engine::ShapeRenderer>();
  renderer.parts = sprite;
  renderer.sortingOrder = PROJECTILE_SORTING_ORDER;
}

// Reads what both projectile kinds share; explosionRadius is left for the area reader to set.
ProjectileDefinition ReadProjectile(const ContentValue& part) {
  ProjectileDefinition projectile;
  projectile.sprite = SHAPES.ReadSprite(part["sprite"]);
  projectile.speed = OptionalNumber(part, "speed", Bound::Positive);
  projectile.hitSound = ClipOr(part, "hitSound");
  // Only place and settings are stored; BuildProjectile gives the child the same fixed name that
  // ReadEffect took from the member.
  if (std::optional<EffectDefinition> effect = ReadEffect(part, "destroyEffect")) {
    projectile.destroyEffectAt = effect->at;
    projectile.destroyEffect = effect->particles;
  }
  return projectile;
}

// Takes the base class, so one function serves both kinds.
void BuildProjectile(GameObject& object, const ProjectileDefinition& definition, Projectiles::Projectile& projectile) {
  if (definition.speed) projectile._speed = *definition.speed;
  projectile._hitSound = definition.hitSound;
  if (definition.destroyEffect) {
    projectile.destroyEffect =
        &AddEffect(object, "destroyEffect", definition.destroyEffectAt, *definition.destroyEffect);
  }
}

PartBuild ReadSimpleProjectile(const ContentValue& part, PartContext&) {
  part.OnlyMembers({"kind", "sprite", "speed", "hitSound", "destroyEffect"});
  return [projectile = ReadProjectile(part)](GameObject& object) {
    // Projectile::Awake picks up the ShapeRenderer once, so the sprite has to be on the object by
    // then; without it the shot would not be hidden after its end.
    AddSprite(object, projectile.sprite);
    BuildProjectile(object, projectile, object.AddComponent<Projectiles::SimpleProjectile>());
  };
}

PartBuild ReadAreaProjectile(const ContentValue& part, PartContext&) {
  part.OnlyMembers({"kind", "sprite", "speed", "hitSound", "destroyEffect", "explosionRadius"});
  ProjectileDefinition projectile = ReadProjectile(part);
  const ContentValue radius = part["explosionRadius"];
  projectile.explosionRadius = radius.AsFloat();
  // Written as a negated >= so that NaN fails as well; with a plain < it would pass. A radius of
  // 0.05 fails, 1 passes.
  if (!(projectile.explosionRadius >= Projectiles::AreaProjectile::MIN_EXPLOSION_RADIUS)) {
    radius.Fail("must be at least the contact radius 0.1, or the enemy touched is missed");
  }
  return [projectile](GameObject& object) {
    AddSprite(object, projectile.sprite);
    auto& area = object.AddComponent<Projectiles::AreaProjectile>();
    BuildProjectile(object, projectile, area);
    area._explosionRadius = projectile.explosionRadius;
  };
}

// A mana bubble; members left out keep the bubble's own defaults.
struct ManaBubbleDefinition {
  std::vector<Engine::ShapePart> sprite;         // "sprite": see ShapeContent::ReadSprite
  std::optional<int> manaBonus;                  // "manaBonus": mana given on a pick-up
  std::optional<float> decreasePosY;             // "decreasePosY": world units sunk over the lifetime
  std::optional<float> timeLife;                 // "timeLife": seconds
  std::optional<EffectDefinition> pickUpEffect;  // "pickUpEffect"
  Engine::AudioClip pickUpSound;                 // "pickUpSound"
  Engine::Vector3 textAt;                        // "textAt": world units from the bubble
};

// There is no NeedFighter here: the bubble is an object of its own, with no attacker or health to
// hook into.
PartBuild ReadManaBubble(const ContentValue& part, PartContext&) {
  part.OnlyMembers(
      {"kind", "sprite", "manaBonus", "decreasePosY", "timeLife", "pickUpEffect", "pickUpSound", "textAt"});
  ManaBubbleDefinition bubble;
  bubble.sprite = SHAPES.ReadSprite(part["sprite"]);
  if (part.Has("manaBonus")) bubble.manaBonus = part["manaBonus"].AsInt();
  bubble.decreasePosY = OptionalNumber(part, "decreasePosY", Bound::NotNegative);
  // Must be above 0, unlike decreasePosY: a bubble may sink by 0, but the sinking needs a time to
  // be spread over.
  bubble.timeLife = OptionalNumber(part, "timeLife", Bound::Positive);
  bubble.pickUpEffect = ReadEffect(part, "pickUpEffect");
  bubble.pickUpSound = ClipOr(part, "pickUpSound");
  bubble.textAt = PointOf(part, "textAt");
  return [bubble](GameObject& object) {
    AddSprite(object, bubble.sprite);
    auto& made = object.AddComponent<ManaBubble>();
    if (bubble.manaBonus) made._manaBonus = *bubble.manaBonus;
    if (bubble.decreasePosY) made._decreasePosY = *bubble.decreasePosY;
    if (bubble.timeLife) made._timeLife = *bubble.timeLife;
    made._pickUpEffect = AddEffectOf(object, bubble.pickUpEffect);
    made._pickUpSound = bubble.pickUpSound;
    // Uses the component's value and not the definition's, so the text is right with or without
    // the member: 25 gives "+25", left out gives "+10". The line that sets _manaBonus must
    // therefore stay above.
    made._manaTextAnimator =
        AddPopUpText(object, bubble.textAt, "+" + std::to_string(made._manaBonus), Palette::MANA_BLUE).animator;
  };
}

}  // namespace

// The names registered are the "kind" values of the content. Damager and Suicider need no reader
// of their own, as ReadStriker is filled in with the method to call on each blow.
void AddAbilityParts(TemplatePartRegistry& registry) {
  registry.Add("Damager", ReadStriker<Abilities::Damager, &Abilities::Damager::GetDamage>);
  registry.Add("Stunner", ReadStunner);
  registry.Add("Pusher", ReadPusher);
  registry.Add("Suicider", ReadStriker<Abilities::Suicider, &Abilities::Suicider::Suicide>);
  registry.Add("ManaMaker", ReadManaMaker);
  registry.Add("OnceSpawner", ReadOnceSpawner);
  registry.Add("CycleSpawner", ReadCycleSpawner);
  registry.Add("Shooter", ReadShooter);
  registry.Add(SIMPLE_PROJECTILE_KIND, ReadSimpleProjectile);
  registry.Add(AREA_PROJECTILE_KIND, ReadAreaProjectile);
  registry.Add("ManaBubble", ReadManaBubble);
}

}  // namespace Valdrenn::Gameplay::Units
