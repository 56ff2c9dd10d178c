/*
 * Turns a "Fighter" part of a unit template into game objects in two phases. ReadFighter checks
 * the content and fills a FighterDefinition, so wrong content fails while loading and not when a
 * fighter is spawned. BuildFighter then puts the components on each copy from that definition and
 * a set of drawn figures that the copies share. AddFighterParts joins the two by registering a
 * reader whose returned build step owns both. Within the build, the animator, attacker and Ai must
 * exist before listeners can be attached to them.
 */
#include "game/units/templates/FighterParts.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEffect.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "game/content/ContentReader.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/AreaAttacker.h"
#include "game/units/abilities/DefendTowerBehaviour.h"
#include "game/units/fighters/FighterSide.h"
#include "game/units/abilities/GoToTowerBehaviour.h"
#include "game/units/fighters/HealthBar.h"
#include "game/units/fighters/HealthBarWidget.h"
#include "game/units/abilities/IdleBehaviour.h"
#include "game/units/lane/LaneKeeper.h"
#include "game/units/fighters/Mover.h"
#include "game/units/abilities/OnlyTowerAttackBehaviour.h"
#include "game/units/templates/PartReading.h"
#include "game/units/fighters/PointAttacker.h"
#include "game/units/templates/ShapeContent.h"
#include "game/units/abilities/SimpleAttackBehaviour.h"
#include "game/units/templates/TemplatePartRegistry.h"
#include "game/units/fighters/Unit.h"
#include "game/units/fighters/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units {

namespace {

using Abilities::UnitBehaviour;
using Content::ContentValue;

constexpr float HEALTH_BAR_GAP = 0.2f;      // world units between the figure's top and its bar
constexpr float MARK_BEHIND = -0.3f;        // the side mark's place: behind the figure's back ...
constexpr float MARK_HEIGHT_SHARE = 0.85f;  // ... at this share of its height

// AsChoice gives the position of the matching name. It is stored as the fighter's place and later
// compared with Unit's own constants, so the order here has to agree with theirs: "BigCenter"
// reads as 3.
constexpr std::string_view PLACES[] = {"BigDefender", "SmallDefender", "SmallCenter", "BigCenter",
                                       "SmallHead",   "BigHead",       "Bannerman",   "NotInArmy"};
// In the order of Flag below, since HasFlag compares a name's position with the enum value.
constexpr std::string_view FLAGS[] = {"Shield", "Stunnable", "Flying"};
enum Flag { Shield, Stunnable, Flying };
// The position is cast straight to FighterDefinition::Behaviour, so a new behaviour needs the same
// place in both lists and a case in AddBehaviour.
constexpr std::string_view BEHAVIOURS[] = {"Idle", "DefendTower", "GoToTower", "SimpleAttack", "OnlyTowerAttack"};
constexpr std::string_view ATTACKERS[] = {"Point", "Area"};

Engine::Color ReadColor(const ContentValue& value) {
  const std::optional<Engine::Color> color = Engine::Color::FromHex(value.AsText());
  if (!color) value.Fail("\"" + value.AsText() + "\" is not a colour (#RRGGBB)");
  return *color;
}

// Goes through the whole list even after a match, because AsChoice is also what rejects an unknown
// flag name. For ["Flying", "Shield"] and the flag Shield, the positions are 2 and 0, and the
// second one matches.
bool HasFlag(const ContentValue& part, Flag flag) {
  if (!part.Has("flags")) return false;
  bool found = false;
  for (const ContentValue& value : part["flags"].Elements()) found |= value.AsChoice(FLAGS) == flag;
  return found;
}

// Takes the whole part and not just its "look", because the shield is given in the part's "flags".
// "head" and "mount" may be left out and then keep FighterLook's defaults.
FighterLook ReadLook(const ContentValue& part) {
  const ContentValue value = part["look"];
  value.OnlyMembers({"body", "bodyShape", "head", "headGear", "weapon", "mount", "size"});
  FighterLook look;
  look.body = ReadColor(value["body"]);
  look.bodyShape = static_cast<BodyShape>(value["bodyShape"].AsChoice(BODY_SHAPE_NAMES));
  if (value.Has("head")) look.head = ReadColor(value["head"]);
  look.headGear = static_cast<HeadGear>(value["headGear"].AsChoice(HEAD_GEAR_NAMES));
  look.weapon = static_cast<WeaponKind>(value["weapon"].AsChoice(WEAPON_NAMES));
  if (value.Has("mount")) look.mount = static_cast<Mount>(value["mount"].AsChoice(MOUNT_NAMES));
  look.shield = HasFlag(part, Shield);
  look.size = ReadNumber(value["size"], Bound::Positive);
  return look;
}

// The kind is read before the member check because it decides which members are allowed:
// "areaRadius" on a "Point" attacker is refused rather than ignored.
void ReadAttacker(const ContentValue& value, FighterDefinition& fighter) {
  fighter.attacker = static_cast<FighterDefinition::AttackerKind>(value["kind"].AsChoice(ATTACKERS));
  fighter.firstAttackDelay = ReadNumber(value["firstAttackDelay"], Bound::NotNegative);
  if (fighter.attacker == FighterDefinition::AttackerKind::Area) {
    value.OnlyMembers({"kind", "firstAttackDelay", "areaRadius", "areaCenter"});
    fighter.areaRadius = ReadNumber(value["areaRadius"], Bound::NotNegative);
    fighter.areaCenter = ShapeContent::ReadVector(value["areaCenter"]).xy();
  } else {
    value.OnlyMembers({"kind", "firstAttackDelay"});
  }
}

// Reads everything the build step needs, so BuildFighter never touches the content. A member name
// outside the list fails before any value is read.
FighterDefinition ReadFighter(const ContentValue& part) {
  part.OnlyMembers({"kind", "look", "place", "aggressRadius", "attackRadius", "attacker", "modes", "clips", "sounds",
                    "body", "flags", "healthBarWidth"});
  FighterDefinition fighter;
  fighter.look = ReadLook(part);
  fighter.place = part["place"].AsChoice(PLACES);
  fighter.aggressRadius = ReadNumber(part["aggressRadius"], Bound::NotNegative);
  fighter.attackRadius = ReadNumber(part["attackRadius"], Bound::Positive);
  ReadAttacker(part["attacker"], fighter);

  const ContentValue modes = part["modes"];
  modes.OnlyMembers({"tower", "defense", "attack"});
  // The same order as the hooks in WireModes: index i has to mean the same mode in both places.
  const char* modeNames[] = {"tower", "defense", "attack"};
  for (std::size_t i = 0; i < fighter.modes.size(); ++i) {
    fighter.modes[i] = static_cast<FighterDefinition::Behaviour>(modes[modeNames[i]].AsChoice(BEHAVIOURS));
  }
  fighter.clips = ReadClips(part["clips"], "fighter");

  const ContentValue sounds = part["sounds"];
  sounds.OnlyMembers({"attack", "death", "spawn"});
  fighter.attackSound = ClipOr(sounds, "attack");
  fighter.deathSound = ClipOr(sounds, "death");
  fighter.spawnSound = ClipOr(sounds, "spawn");

  const ContentValue body = part["body"];
  body.OnlyMembers({"radius", "mass", "drag"});
  fighter.radius = ReadNumber(body["radius"], Bound::NotNegative);
  fighter.mass = ReadNumber(body["mass"], Bound::Positive);
  fighter.drag = ReadNumber(body["drag"], Bound::NotNegative);

  fighter.stunnable = HasFlag(part, Stunnable);
  fighter.flying = HasFlag(part, Flying);
  if (part.Has("healthBarWidth")) fighter.healthBarWidth = ReadNumber(part["healthBarWidth"], Bound::Positive);
  return fighter;
}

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

// Sets the fields that only AreaAttacker has while the concrete type is still known, then returns
// the base, so BuildFighter can add sound and effect whichever attacker it got.
Attacker& AddAttacker(Engine::GameObject& object, const FighterDefinition& fighter) {
  Attacker* attacker = nullptr;
  if (fighter.attacker == FighterDefinition::AttackerKind::Point) {
    attacker = &object.AddComponent<PointAttacker>();
  } else {
    auto& area = object.AddComponent<AreaAttacker>();
    area._attackAreaRadius = fighter.areaRadius;
    area._centerOfAttackArea = fighter.areaCenter;
    attacker = &area;
  }
  attacker->firstAttackDelay = fighter.firstAttackDelay;
  return *attacker;
}

UnitBehaviour& AddBehaviour(Engine::GameObject& object, FighterDefinition::Behaviour kind) {
  using Kind = FighterDefinition::Behaviour;
  switch (kind) {
    case Kind::Idle: return object.AddComponent<IdleBehaviour>();
    case Kind::DefendTower: return object.AddComponent<Abilities::DefendTowerBehaviour>();
    case Kind::GoToTower: return object.AddComponent<Abilities::GoToTowerBehaviour>();
    case Kind::SimpleAttack: return object.AddComponent<Abilities::SimpleAttackBehaviour>();
    case Kind::OnlyTowerAttack: break;
  }
  return object.AddComponent<Abilities::OnlyTowerAttackBehaviour>();
}

// Each mode hook runs the behaviour the template names for it; a behaviour named twice is one component.
void WireModes(Engine::GameObject& object, Ai& ai, const FighterDefinition& fighter) {
  std::map<FighterDefinition::Behaviour, UnitBehaviour*> behaviours;
  Engine::Event<>* hooks[] = {&ai.onTowerMode, &ai.onDefenseMode, &ai.onAttackMode};
  for (std::size_t i = 0; i < fighter.modes.size(); ++i) {
    // A reference into the map: the first use of a kind finds null and fills the slot, later uses
    // find the component. Modes {GoToTower, DefendTower, GoToTower} give two components and three
    // listeners, the first and third calling the same component.
    UnitBehaviour*& behaviour = behaviours[fighter.modes[i]];
    if (!behaviour) behaviour = &AddBehaviour(object, fighter.modes[i]);
    // Copies the component's address into the listener. Capturing the reference instead would
    // leave it pointing into a map that is gone once this function returns.
    hooks[i]->AddTemplateListener([act = behaviour] { act->DoMyAction(); }, behaviour->Guard());
  }
}

// Child objects are placed from look.size, so they follow the figure's height. At size 1 the side
// mark sits at (-0.3, 0.85), the blow effect at (0.5, 0.5), the stun stars at height 1.05 and the
// health bar at 1.2.
void BuildFighter(Engine::GameObject& object, const FighterDefinition& fighter,
                  const std::shared_ptr<const FighterSide::Figures>& figures) {
  const FighterLook& look = fighter.look;
  auto& renderer = object.AddComponent<Engine::ShapeRenderer>();
  renderer.parts = figures->player;
  renderer.figureHeight = look.size;
  auto& side = object.AddComponent<FighterSide>();
  side.figures = figures;
  // Behind the shoulders like a banner: clear of the health bar over the head and of the stun stars.
  side.mark = &AddPoint(object, "SideMark", {MARK_BEHIND, look.size * MARK_HEIGHT_SHARE, 0})
                   .gameObject()
                   .AddComponent<Engine::ShapeRenderer>();

  auto& rigidbody = object.AddComponent<Engine::Rigidbody2D>();
  rigidbody.SetMass(fighter.mass);
  rigidbody.SetDrag(fighter.drag);
  object.AddComponent<Engine::CircleCollider2D>().SetRadius(fighter.radius);
  object.AddComponent<LaneKeeper>();

  auto& animator = object.AddComponent<Engine::Animator>(fighter.clips);
  object.AddComponent<UnitAnimator>();
  object.AddComponent<Mover>();

  Attacker& attacker = AddAttacker(object, fighter);
  attacker._attackSound = fighter.attackSound;
  attacker._attackEffect = &AddEffect(object, "AttackEffect", {look.size * 0.5f, look.size * 0.5f, 0}, BlowSparks());
  StrikeOnBlows(animator, attacker);

  auto& ai = object.AddComponent<Ai>();
  ai.aggressRadius = fighter.aggressRadius;
  ai.attackRadius = fighter.attackRadius;
  ai._isFlying = fighter.flying;
  WireModes(object, ai, fighter);

  auto& unit = object.AddComponent<Unit>();
  unit.armyPlace = fighter.place;
  // Derived from the place, so the content cannot contradict it: "BigCenter" is big, "SmallCenter"
  // is not.
  unit.isBig =
      unit.armyPlace == Unit::BigDefender || unit.armyPlace == Unit::BigCenter || unit.armyPlace == Unit::BigHead;
  unit._spawnSound = fighter.spawnSound;
  unit.deathSound = fighter.deathSound;
  // Only a stunnable fighter gets the effect; for others _stunEffect keeps its initial value,
  // which code using it has to allow for.
  if (fighter.stunnable) {
    unit._stunEffect = &AddEffect(object, "StunEffect", {0, look.size + 0.05f, 0}, StunStars());
    // The stars loop, so an effect left active would show them on a fighter that was never
    // stunned.
    unit._stunEffect->gameObject().SetActive(false);
  }
  unit._healthBar = &AddHealthBar(object, {0, look.size + HEALTH_BAR_GAP, 0}, fighter.healthBarWidth);
}

}  // namespace

void AddFighterParts(TemplatePartRegistry& registry) {
  registry.Add(FIGHTER_KIND, [](const ContentValue& part, PartContext&) -> PartBuild {
    FighterDefinition fighter = ReadFighter(part);
    // Built before the fighter is moved into the closure below, after which its look can no longer
    // be relied on. The shared pointer keeps the closure copyable, as std::function requires, and
    // lets every copy use one set of figures.
    auto figures = std::make_shared<const FighterSide::Figures>(fighter.look);
    return [fighter = std::move(fighter), figures = std::move(figures)](Engine::GameObject& object) {
      BuildFighter(object, fighter, figures);
    };
  });
}

// Checks only "look" and "flags"; the part's other members are not looked at.
FighterLook ReadFighterLook(const ContentValue& part) { return ReadLook(part); }

}  // namespace Valdrenn::Gameplay::Units
