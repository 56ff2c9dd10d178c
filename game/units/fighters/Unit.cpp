/*
 * Carries a fighter through its pooled life. OnObjectSpawn clears what the last life left,
 * SetUnitStats then fills in the side, army and statistics, and a death ends in the return to the
 * pool, either through the Dying routine or at once in DyingWhileHidden. Both deaths go through
 * StopActing first, which undoes the army subscription that SetUnitStats made. While alive, the
 * unit reports to its army's grid when it changes cell.
 */
#include "game/units/fighters/Unit.h"

#include "engine/animation/ParticleEffect.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/core/MainSettings.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/fighters/EffectSound.h"
#include "game/units/fighters/FighterSide.h"
#include "game/units/fighters/Mover.h"
#include "game/units/lane/ObjectPooler.h"
#include "game/units/fighters/Sides.h"
#include "game/units/fighters/UnitAnimator.h"

namespace Valdrenn::Gameplay::Units {

void Unit::Awake() {
  ai = GetComponent<Ai>();
  _circleCollider = GetComponent<Engine::CircleCollider2D>();
  transform().SetWatcher(this);
}

// The transform must not keep a pointer to a destroyed watcher.
Unit::~Unit() { transform().SetWatcher(nullptr); }

void Unit::Moved(const Engine::Transform& transform) {
  if (LaneGrid::CellOf(transform.position().x) == filing.cell) return;  // most moves stay within the cell
  // No army is set before the first SetUnitStats, and a move may come earlier.
  if (ArmyView* army = _army.Get()) army->grid.LeftCell(*this);
}

void Unit::SetUnitStats(int level, int isEnemyCoefficient, UnitStats unitStats, bool isMinion) {
  ai->isEnemyCoefficient = isEnemyCoefficient;
  // The side's army must be registered already: the subscription below and a minion's entry go
  // through it.
  _army = ArmyOfSide(isEnemyCoefficient);
  _level = level;
  ai->attacker()->damage = MainSettings::ValueInLevel(unitStats.damage, level);
  ai->attacker()->hitSpeed = unitStats.hitSpeed;
  _type = unitStats.type;
  ai->mover()->speed = unitStats.GetSpeed();
  SetMaxHealth(MainSettings::ValueInLevel(unitStats.health, level), isEnemyCoefficient == -1);
  _powerCoefficient = unitStats.powerCoefficient;
  _sizeInArmy = unitStats.sizeInArmy;
  if (auto* side = GetComponent<FighterSide>()) side->Take(isEnemyCoefficient);
  SubscribeArmy();
  if (isMinion) _army->AddUnitToArmy(this);
  UnitAnimator* animator = ai->animator();
  // These listeners last for one life; OnObjectSpawn removes them, so it has to run before this
  // method, not after.
  onDead.AddListener([animator] { animator->SetDeathState(); }, Guard());
  onDead.AddListener([brain = ai] { brain->StopAttacking(); }, Guard());
}

void Unit::SubscribeArmy() {
  Ai* brain = ai;
  _army->TowerModeEvent.Subscribe(brain, [brain] { brain->OnTowerMode(); }, brain->Guard());
  _army->DefenseModeEvent.Subscribe(brain, [brain] { brain->OnDefenseMode(); }, brain->Guard());
  _army->AttackModeEvent.Subscribe(brain, [brain] { brain->OnAttackMode(); }, brain->Guard());
}

// The subscriptions are keyed by the brain, the same key SubscribeArmy used.
void Unit::UnsubscribeArmy() {
  _army->TowerModeEvent.Unsubscribe(ai);
  _army->DefenseModeEvent.Unsubscribe(ai);
  _army->AttackModeEvent.Unsubscribe(ai);
}

void Unit::OnObjectSpawn() {
  HideStunEffect();
  SetEnabled(true);
  _circleCollider->SetEnabled(true);
  PlayEffectSound(_spawnSound, transform().position());
  onDead.RemoveAllListeners();
  onHit.RemoveAllListeners();
  // A previous life cut off by the pool mid-stun leaves no stun behind (the attacker resets itself when hidden).
  ai->ClearStun();
}

void Unit::Stun(float time) {
  if (!_stunEffect) return;
  ai->StartCoroutine(ai->Stunning(time));
  // A second stun replaces the timer of the first: with 2 s given at 0 and again at 1, the old
  // routine would hide the effect at 2 instead of 3.
  StopCoroutine(_stunParticles);
  _stunParticles = StartCoroutine(ActivateStunParticles(time));
}

Engine::Routine Unit::ActivateStunParticles(float time) {
  _stunEffect->gameObject().SetActive(true);
  _stunEffect->Play();
  co_await Engine::WaitForSeconds(time);
  HideStunEffect();
}

void Unit::HideStunEffect() {
  if (!_stunEffect) return;
  _stunEffect->Stop();
  _stunEffect->gameObject().SetActive(false);
}

void Unit::StopActing() {
  UnsubscribeArmy();
  _circleCollider->SetEnabled(false);
  SetEnabled(false);
  HideStunEffect();
}

Engine::Routine Unit::Dying() {
  StopActing();
  co_await Engine::NextFrame();
  _army->OnUnitDead(this);
  co_await Engine::WaitForSeconds(DEATH_SECONDS);
  ReturnToPool();
}

void Unit::DyingWhileHidden() {
  StopActing();
  _army->OnUnitDead(this);
  ReturnToPool();
}

// The pool deactivates the object as it takes it back.
void Unit::ReturnToPool() { ObjectPooler::Instance->ReturnToPool(gameObject()); }

}  // namespace Valdrenn::Gameplay::Units
