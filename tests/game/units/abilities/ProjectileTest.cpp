#include <gtest/gtest.h>

#include <string>

#include "engine/animation/ParticleEffect.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/profile/SaveSystem.h"
#include "game/units/projectiles/Projectile.h"
#include "game/units/abilities/Shooter.h"
#include "tests/game/units/abilities/AbilityTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::ObjectPooler;
using Gameplay::Projectiles::Projectile;
using Gameplay::Units::Unit;

constexpr int PLAYER = AbilityRun::PLAYER;
constexpr int BOT = AbilityRun::BOT;
// A player's archer here shoots from (9.3, 0.35): its shots touch along y = 0, where the enemies stand.
constexpr Engine::Vector3 ARCHER_AT{9, -0.5f, 0};
constexpr Engine::Vector3 SHOT_FROM{9.3f, 0.35f, 0};

Projectile& Fire(const char* projectile, Engine::Vector3 from) {
  const Engine::TemplatePtr& shot = AbilityRun::Template(projectile);
  return *ObjectPooler::Instance->SpawnFromPool(shot->name, from, 0, shot).GetComponent<Projectile>();
}

// Steps until the shot has ended (hidden and switched off); gives the game time of that frame.
float StepUntilEnded(AbilityRun& run, const Projectile& shot) {
  while (shot.enabled() && Engine::Time::time() < 30) run.Step();
  return Engine::Time::time();
}

TEST(Projectile, AShotHitsTheFirstEnemyOnItsPathWithTwoHitSounds) {
  AbilityRun run;
  Unit& archer = run.Place("Archer", PLAYER, ARCHER_AT);
  Unit& inTheWay = run.Place("Spearman", BOT, {11.5f, 0, 0});
  Unit& target = run.Place("Spearman", BOT, {14, 0, 0});
  const int fullHealth = target.CurrentHealth();
  const int damage = archer.ai->attacker()->damage;
  ASSERT_GT(damage, 0);

  archer.GetComponent<Gameplay::Units::Abilities::Shooter>()->Shoot(&target);
  run.StepSeconds(1.5f);

  EXPECT_EQ(inTheWay.CurrentHealth(), fullHealth - damage);
  EXPECT_EQ(target.CurrentHealth(), fullHealth);
  EXPECT_EQ(BattleRun::Plays("arrow_hit"), 2);  // on contact, and again as it ends
}

TEST(Projectile, EveryShotAtAStandingEnemyHitsAtAnyFrameRate) {
  // Frames of up to 1/3 s (the longest the clock gives) carry a shot much farther than its contact ellipse is
  // wide; whatever the contact point passes through between two frames is touched.
  for (const double frame : {1.0 / 60, 1.0 / 30, 1.0 / 20, 1.0 / 3}) {
    for (const char* kind : {"Arrow", "Bolt", "Lightning"}) {
      SCOPED_TRACE(std::string(kind) + " at frames of " + std::to_string(frame) + " s");
      AbilityRun run;
      Unit& target = run.Place("Stone Golem", BOT, {12, 0, 0});
      int hits = 0;
      constexpr int SHOTS = 12;
      for (int i = 0; i < SHOTS; ++i) {
        const float distance = 2.5f + 0.17f * static_cast<float>(i);
        target.transform().SetPosition({SHOT_FROM.x + distance, 0, 0});
        Projectile& shot = Fire(kind, SHOT_FROM);
        shot.Init(target.gameObject(), PLAYER, 1);
        while (shot.enabled() && Engine::Time::time() < 60) run.runtime.Step(frame);
        hits += shot.hasHit();
      }
      EXPECT_EQ(hits, SHOTS);
    }
  }
}

TEST(Shooter, AnArcherHiddenInItsFirstFrameStillShootsWithItsDamage) {
  AbilityRun run;
  Unit& archer = run.Place("Archer", PLAYER, ARCHER_AT);
  archer.gameObject().SetActive(false);  // into its tower before its values were copied
  archer.gameObject().SetActive(true);
  Unit& target = run.Place("Spearman", BOT, {12, 0, 0});
  const int fullHealth = target.CurrentHealth();

  archer.GetComponent<Gameplay::Units::Abilities::Shooter>()->Shoot(&target);
  run.StepSeconds(1);

  EXPECT_EQ(target.CurrentHealth(), fullHealth - archer.ai->attacker()->damage);
}

TEST(Projectile, ATargetPooledInFlightIsNoLongerFollowedEvenWhenItsCopyComesBack) {
  struct Case {
    const char* name;
    bool enemyBeyond;  // another enemy on the line, just past where the target stood
  };
  for (const Case& test : {Case{"an enemy further on is hit", true}, Case{"nothing is hit", false}}) {
    SCOPED_TRACE(test.name);
    AbilityRun run;
    Unit& target = run.Place("Spearman", BOT, {13, 0, 0});
    Unit* beyond = test.enemyBeyond ? &run.Place("Spearman", BOT, {13.5f, 0, 0}) : nullptr;
    const int fullHealth = target.CurrentHealth();
    Projectile& shot = Fire("Arrow", SHOT_FROM);
    shot.Init(target.gameObject(), PLAYER, 50);
    const float fired = Engine::Time::time();
    const float timeOut = (Engine::Vector3::Distance(SHOT_FROM, {13, 0, 0}) + 0.75f) / shot._speed;

    run.Step(10);
    target.gameObject().SetActive(false);  // dead and back in its pool
    run.Step();
    target.gameObject().SetActive(true);  // taken out again as a new fighter, elsewhere
    target.transform().SetPosition({11, 3, 0});
    const float ended = StepUntilEnded(run, shot);

    EXPECT_EQ(target.CurrentHealth(), fullHealth);
    EXPECT_EQ(shot.hasHit(), test.enemyBeyond);
    if (beyond) {
      EXPECT_EQ(beyond->CurrentHealth(), fullHealth - 50);
      EXPECT_LT(ended - fired, timeOut);
    } else {  // in the first frame at or after its time-out
      EXPECT_GE(ended - fired, timeOut - 1e-4f);
      EXPECT_LT(ended - fired, timeOut + BattleRun::FRAME);
    }
  }
}

TEST(Projectile, AMissTimesOutAfterDistancePlusThreeQuartersOverSpeedAndComesBackClean) {
  AbilityRun run;
  Engine::GameObject& mark = Engine::World::Current().CreateGameObject("Mark");
  mark.transform().SetPosition({14.5f, 5.35f, 0});  // 4.5 units away, high above every fighter
  Projectile& shot = Fire("Arrow", {10, 5.35f, 0});
  shot._speed = 3;
  shot.Init(mark, PLAYER, 10);
  const float fired = Engine::Time::time();

  EXPECT_NEAR(StepUntilEnded(run, shot) - fired, 1.75f, 1e-4f);
  EXPECT_FALSE(shot.hasHit());
  EXPECT_EQ(BattleRun::Plays("arrow_hit"), 1);
  EXPECT_TRUE(shot.gameObject().activeSelf());
  run.StepSeconds(1);
  EXPECT_FALSE(shot.gameObject().activeSelf());  // back in its pool a second after its end

  // Taken out again (the pool hands its copies out in the order they came back), it flies a whole new flight.
  Engine::GameObject* again = nullptr;
  while (again != &shot.gameObject()) {
    again = &ObjectPooler::Instance->SpawnFromPool("Arrow", {10, 5.35f, 0}, 0);
    if (again != &shot.gameObject()) ObjectPooler::Instance->ReturnToPool(*again);
  }
  EXPECT_TRUE(shot.enabled());
  shot.Init(mark, PLAYER, 10);
  const float refired = Engine::Time::time();
  EXPECT_NEAR(StepUntilEnded(run, shot) - refired, 1.75f, 1e-4f);
}

TEST(Projectile, ItsEndEffectFollowsTheParticleSwitchWhileItsSoundAndReturnDoNot) {
  for (const bool particles : {true, false}) {
    SCOPED_TRACE(particles ? "particles on" : "particles off");
    AbilityRun run;
    SaveSystem::SetUseParticles(particles);
    Unit& target = run.Place("Spearman", BOT, {12, 0, 0});
    Projectile& shot = Fire("Arrow", SHOT_FROM);
    ASSERT_NE(shot.destroyEffect, nullptr);
    shot.Init(target.gameObject(), PLAYER, 10);
    const int effectPlays = shot.destroyEffect->playCount();

    StepUntilEnded(run, shot);

    EXPECT_TRUE(shot.hasHit());
    EXPECT_EQ(shot.destroyEffect->playCount() - effectPlays, particles ? 1 : 0);
    EXPECT_EQ(BattleRun::Plays("arrow_hit"), 2);
    run.StepSeconds(1);
    EXPECT_FALSE(shot.gameObject().activeSelf());  // back in its pool a second after its end
  }
}

TEST(AreaProjectile, DamagesEveryEnemyInTheExplosionOnceAndNoFriend) {
  AbilityRun run;
  Unit& touched = run.Place("Spearman", BOT, {12, 0, 0});
  Unit& near = run.Place("Spearman", BOT, {12.6f, 0.2f, 0});
  Unit& far = run.Place("Spearman", BOT, {13.3f, 0, 0});
  Unit& friendly = run.Place("Spearman", PLAYER, {12.3f, -0.45f, 0});
  const int fullHealth = touched.CurrentHealth();
  Projectile& fireball = Fire("Fireball", SHOT_FROM);
  fireball.Init(touched.gameObject(), PLAYER, 60);

  run.StepSeconds(2);

  EXPECT_TRUE(fireball.hasHit());
  EXPECT_EQ(touched.CurrentHealth(), fullHealth - 60);
  EXPECT_EQ(near.CurrentHealth(), fullHealth - 60);
  EXPECT_EQ(far.CurrentHealth(), fullHealth);
  EXPECT_EQ(friendly.CurrentHealth(), fullHealth);
}

}  // namespace
}  // namespace Valdrenn::Testing
