/*
 * Turns a "Fighter" part of a template into components on the object being built. BuildFighter
 * reads the part's members and adds drawing, body, animation, attacker, Ai, behaviours and unit in
 * turn, so that later steps can use what earlier ones made. Names in the part become indexes into
 * the tables below, which ties the order of each table to the enum or switch that takes the index.
 * ReadFighterLook goes through the same ReadLook, so a look read without building agrees with the
 * fighter's.
 */
#include "game/units/FighterParts.h"

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEffect.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "game/battle/ShapeContent.h"
#include "game/units/Ai.h"
#include "game/units/AreaAttacker.h"
#include "game/units/DefendTowerBehaviour.h"
#include "game/units/FighterSide.h"
#include "game/units/GoToTowerBehaviour.h"
#include "game/units/HealthBarWidget.h"
#include "game/units/IdleBehaviour.h"
#include "game/units/LaneKeeper.h"
#include "game/units/Mover.h"
#include "game/units/OnlyTowerAttackBehaviour.h"
#include "game/units/PartReading.h"
#include "game/units/PointAttacker.h"
#include "game/units/SimpleAttackBehaviour.h"
#include "game/units/TemplatePartRegistry.h"
#include "game/units/Unit.h"
#include "game/units/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units {

namespace {

using Abilities::UnitBehaviour;
using Content::ContentValue;

constexpr float HEALTH_BAR_GAP = 0.2f;  // world units between the figure's top and its bar
constexpr float MARK_BEHIND = -0.3f;     // the side mark's place: behind the figure's back ...
constexpr float MARK_HEIGHT_SHARE = 0.85f;  // ... at this share of its height
constexpr float DEFAULT_HEALTH_BAR_WIDTH = 0.8f;

// The index becomes Unit's armyPlace, so the order must match the constants such as
// Unit::BigDefender that BuildFighter compares it with.
constexpr std::string_view PLACES[] = {"BigDefender", "SmallDefender", "SmallCenter", "BigCenter",
                                       "SmallHead",   "BigHead",       "Bannerman",   "NotInArmy"};
// The index is cast straight to Engine::BodyShape, so a change of order here alone gives wrong
// shapes without an error. HEAD_GEAR and WEAPONS are tied to HeadGear and WeaponKind in the same
// way.
constexpr std::string_view BODY_SHAPES[] = {"Round", "Broad", "Robe"};
constexpr std::string_view HEAD_GEAR[] = {"None", "Helmet", "Hood", "Crown"};
constexpr std::string_view WEAPONS[] = {"None", "Sword", "Spear", "Axe", "Bow", "Staff"};
// Kept in step with Flag: "Flying" has index 2, and so does the enumerator HasFlag compares it
// with.
constexpr std::string_view FLAGS[] = {"Shield", "Stunnable", "Flying"};
enum Flag { Shield, Stunnable, Flying };
// Indexes match the cases of AddBehaviour: "DefendTower" is 1 and adds a DefendTowerBehaviour. A
// name added here without a case there would end in the default, OnlyTowerAttackBehaviour.
constexpr std::string_view BEHAVIOURS[] = {"Idle", "DefendTower", "GoToTower", "SimpleAttack", "OnlyTowerAttack"};
constexpr std::string_view ATTACKERS[] = {"Point", "Area"};

Engine::Color ReadColor(const ContentValue& value) {
  const std::optional<Engine::Color> color = Engine::Color::FromHex(value.AsText());
  // The dereference below relies on Fail not returning, as the optional is empty here.
  if (!color) value.Fail("\"" + value.AsText() + "\" is not a colour (#RRGGBB)");
  return *color;
}

bool HasFlag(const ContentValue& part, Flag flag) {
  if (!part.Has("flags")) return false;
  bool found = false;
  // There is no early exit on a match, so the names after the wanted one are still read against
  // FLAGS.
  for (const ContentValue& value : part["flags"].Elements()) found |= value.AsChoice(FLAGS) == flag;
  return found;
}

// Without a "head" the look keeps its default head colour. The shield comes from the part's flags,
// not from its "look" member, which is why the whole part is passed in.
Engine::Look ReadLook(const ContentValue& part) {
  const ContentValue value = part["look"];
  Engine::Look look;
  look.body = ReadColor(value["body"]);
  look.bodyShape = static_cast<Engine::BodyShape>(value["bodyShape"].AsChoice(BODY_SHAPES));
  if (value.Has("head")) look.head = ReadColor(value["head"]);
  look.headGear = static_cast<Engine::HeadGear>(value["headGear"].AsChoice(HEAD_GEAR));
  look.weapon = static_cast<Engine::WeaponKind>(value["weapon"].AsChoice(WEAPONS));
  look.shield = HasFlag(part, Shield);
  look.size = value["size"].AsFloat();
  return look;
}

// Set to loop, whereas BlowSparks sets a duration and leaves loop at its default.
Engine::ParticleSettings StunStars() {
  Engine::ParticleSettings stars;
  stars.loop = true;
  stars.colour = 0xFFE65CFF;
  stars.count = 6;
  stars.speed = 0.4f;
  stars.size = 0.08f;
  stars.lifetime = 0.6f;
  return stars;
}

Engine::ParticleSettings BlowSparks() {
  Engine::ParticleSettings sparks;
  sparks.duration = 0.3f;
  sparks.colour = 0xFFF0B0FF;
  sparks.count = 8;
  sparks.speed = 1.5f;
  sparks.size = 0.07f;
  sparks.lifetime = 0.25f;
  return sparks;
}

// The area members are read only for "Area", so a "Point" attacker may leave them out;
// firstAttackDelay is read for both kinds.
Attacker& AddAttacker(Engine::GameObject& object, const ContentValue& value) {
  Attacker* attacker = nullptr;
  if (value["kind"].AsChoice(ATTACKERS) == 0) {
    attacker = &object.AddComponent<PointAttacker>();
  } else {
    auto& area = object.AddComponent<AreaAttacker>();
    area._attackAreaRadius = value["areaRadius"].AsFloat();
    area._centerOfAttackArea = Towers::ShapeContent::ReadVector(value["areaCenter"]).xy();
    attacker = &area;
  }
  attacker->firstAttackDelay = value["firstAttackDelay"].AsFloat();
  return *attacker;
}

UnitBehaviour& AddBehaviour(Engine::GameObject& object, int kind) {
  switch (kind) {
    case 0: return object.AddComponent<IdleBehaviour>();
    case 1: return object.AddComponent<Abilities::DefendTowerBehaviour>();
    case 2: return object.AddComponent<Abilities::GoToTowerBehaviour>();
    case 3: return object.AddComponent<Abilities::SimpleAttackBehaviour>();
    default: return object.AddComponent<Abilities::OnlyTowerAttackBehaviour>();
  }
}

// Each mode hook runs the behaviour the template names for it; a behaviour named twice is one component.
void WireModes(Engine::GameObject& object, Ai& ai, const ContentValue& modes) {
  // Keyed by index in BEHAVIOURS: with "Idle" for tower and defense and "SimpleAttack" for attack,
  // two components are added, and the idle one listens on two hooks.
  std::map<int, UnitBehaviour*> behaviours;
  const auto wire = [&](Engine::Event<>& hook, const char* mode) {
    const int kind = modes[mode].AsChoice(BEHAVIOURS);
    // A reference into the map: a kind not met before starts as null, and the assignment below
    // files the new component for the modes that follow.
    UnitBehaviour*& behaviour = behaviours[kind];
    if (!behaviour) behaviour = &AddBehaviour(object, kind);
    // The pointer is captured by value, because the reference and the map are gone once the wiring
    // is done.
    hook.AddTemplateListener([act = behaviour] { act->DoMyAction(); }, behaviour->Guard());
  };
  wire(ai.onTowerMode, "tower");
  wire(ai.onDefenseMode, "defense");
  wire(ai.onAttackMode, "attack");
}

void BuildFighter(Engine::GameObject& object, const ContentValue& part) {
  const Engine::Look look = ReadLook(part);
  const ContentValue sounds = part["sounds"];
  const ContentValue body = part["body"];

  auto& renderer = object.AddComponent<Engine::ShapeRenderer>();
  look.ApplyTo(renderer);
  auto& side = object.AddComponent<FighterSide>();
  // Kept beside the renderer because FighterSide::Take sets the side's colour in this look and
  // applies it again.
  side.look = look;
  // Behind the shoulders like a banner: clear of the health bar over the head and of the stun stars.
  side.mark = &AddPoint(object, "SideMark", {MARK_BEHIND, look.size * MARK_HEIGHT_SHARE, 0})
                   .gameObject()
                   .AddComponent<Engine::ShapeRenderer>();

  auto& rigidbody = object.AddComponent<Engine::Rigidbody2D>();
  rigidbody.SetMass(body["mass"].AsFloat());
  rigidbody.SetDrag(body["drag"].AsFloat());
  object.AddComponent<Engine::CircleCollider2D>().SetRadius(body["radius"].AsFloat());
  object.AddComponent<LaneKeeper>();

  auto& animator = object.AddComponent<Engine::Animator>(ReadClips(part["clips"], "fighter"));
  object.AddComponent<UnitAnimator>();
  object.AddComponent<Mover>();

  Attacker& attacker = AddAttacker(object, part["attacker"]);
  attacker._attackSound = ClipOr(sounds, "attack");
  // At size 1 the sparks sit at {0.5, 0.5}: in front of the figure, at half its height.
  attacker._attackEffect = &AddEffect(object, "AttackEffect", {look.size * 0.5f, look.size * 0.5f, 0}, BlowSparks());
  // Takes both the animator and the attacker, so it has to come after both are added.
  StrikeOnBlows(animator, attacker);

  auto& ai = object.AddComponent<Ai>();
  ai.aggressRadius = part["aggressRadius"].AsFloat();
  ai.attackRadius = part["attackRadius"].AsFloat();
  ai._isFlying = HasFlag(part, Flying);
  WireModes(object, ai, part["modes"]);

  auto& unit = object.AddComponent<Unit>();
  unit.armyPlace = part["place"].AsChoice(PLACES);
  // Derived from the place rather than read from the part: "BigHead" makes the unit big,
  // "Bannerman" does not.
  unit.isBig = unit.armyPlace == Unit::BigDefender || unit.armyPlace == Unit::BigCenter || unit.armyPlace == Unit::BigHead;
  unit._spawnSound = ClipOr(sounds, "spawn");
  unit.deathSound = ClipOr(sounds, "death");
  // Only a stunnable fighter gets a stun effect; for the others _stunEffect keeps its default. It
  // starts inactive, so a new fighter shows no stars.
  if (HasFlag(part, Stunnable)) {
    unit._stunEffect = &AddEffect(object, "StunEffect", {0, look.size + 0.05f, 0}, StunStars());
    unit._stunEffect->gameObject().SetActive(false);
  }
  // At size 1 the bar is placed at height 1.2, clear of the stun stars at 1.05. A part without
  // "healthBarWidth" gets 0.8.
  unit._healthBar = &AddHealthBar(object, {0, look.size + HEALTH_BAR_GAP, 0},
                                  FloatOr(part, "healthBarWidth", DEFAULT_HEALTH_BAR_WIDTH));
}

}  // namespace

void AddFighterParts(TemplatePartRegistry& registry) { registry.Add("Fighter", BuildFighter); }

Engine::Look ReadFighterLook(const ContentValue& part) { return ReadLook(part); }

}  // namespace Valdrenn::Gameplay::Units
