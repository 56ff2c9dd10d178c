#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/core/UnitStats.h"
#include "game/units/lane/ArmyView.h"
#include "game/units/fighters/DamageableObject.h"
#include "game/units/lane/IPooledObject.h"

namespace Engine {
class CircleCollider2D;
class ParticleEffect;
}  // namespace Engine

namespace Valdrenn::Gameplay::Units {

class Ai;

// One fighter: a pooled object made from a card's template. It holds what its army needs to know (formation
// place, size, power, type, level), takes a card's statistics at a card level, connects its brain to its army's
// mode events and runs its death: leaving the army one frame after dying, and going back to its pool 2 s later.
class Unit : public DamageableObject, public IPooledObject, private Engine::TransformWatcher {
 public:
  // Formation places: the index of the army's `Units` list the unit stands in.
  enum Place : int {
    BigDefender = 0,
    SmallDefender = 1,
    SmallCenter = 2,
    BigCenter = 3,
    SmallHead = 4,
    BigHead = 5,
    Bannerman = 6,
    NotInArmy = 7,
  };
  static constexpr float DEATH_SECONDS = 2;  // the death animation, between leaving the army and the pool

  // Set by the template / scene builder.
  // Army: 0 - BigDefender, 1 - SmallDefender, 2 - SmallCenter, 3 - BigCenter, 4 - SmallHead, 5 - BigHead,
  // 6 - Bannerman, 7 - NotInArmy
  int armyPlace = SmallHead;
  bool isBig = false;                             // declared size; the formation goes by armyPlace
  Engine::Ref<Engine::ParticleEffect> _stunEffect;  // without one the unit cannot be stunned
  // Audio
  Engine::AudioClip _spawnSound;  // an empty name plays nothing

  Ai* ai = nullptr;  // looked up in the creation step
  LaneGrid::Filing filing;  // where its army's grid filed it

  int SizeInArmy() const { return _sizeInArmy; }
  float PowerCoefficient() const { return _powerCoefficient; }
  UnitStats::Type type() const { return _type; }
  int Level() const { return _level; }
  ArmyView* army() const { return _army.Get(); }

  // Side (+1 player, -1 bot), live statistics at `level`, army and mode events. A minion enters its army itself;
  // a hired unit is entered by the hiring army right after.
  void SetUnitStats(int level, int isEnemyCoefficient, UnitStats unitStats, bool isMinion);
  // Taken out of the pool, before SetUnitStats: the previous life's run-time listeners, stun and attack state go.
  void OnObjectSpawn() override;
  void Stun(float time) override;

  ~Unit() override;

 protected:
  void Awake() override;
  void SubscribeArmy();
  void UnsubscribeArmy();
  Engine::Routine ActivateStunParticles(float time);
  Engine::Routine Dying() override;
  // Killed while hidden in its tower: it leaves its army and goes back to its pool at once.
  void DyingWhileHidden() override;

 private:
  // The unit stops acting and stops being a target.
  void StopActing();
  void HideStunEffect();
  void ReturnToPool();
  // A move out of the cell the army's grid filed it in makes the grid rebuild itself.
  void Moved(const Engine::Transform& transform) override;

  Engine::Ref<ArmyView> _army;
  int _sizeInArmy = 0;
  float _powerCoefficient = 0;
  UnitStats::Type _type = UnitStats::Type::Range;
  Engine::CircleCollider2D* _circleCollider = nullptr;
  int _level = 0;
  Engine::RoutineHandle _stunParticles;
};

}  // namespace Valdrenn::Gameplay::Units
