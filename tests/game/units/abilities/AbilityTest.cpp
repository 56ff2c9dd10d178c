/*
 * Triggers three card abilities by hand, one call at a time, and checks what they leave behind.
 * The cases each build their own AbilityRun, whose armies and routines stand still, so a change in
 * velocity, health or mana comes from the call under test. The push and the mana gift are read
 * straight after the call, while the sapper's end is also followed through the next frame and the
 * death time, because leaving the army and the scene comes later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/Text.h"
#include "game/units/abilities/ManaMaker.h"
#include "game/units/abilities/Pusher.h"
#include "game/units/abilities/Suicider.h"
#include "tests/game/units/abilities/AbilityTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::Units::Unit;
using namespace Gameplay::Units::Abilities;

constexpr int PLAYER = AbilityRun::PLAYER;
constexpr int BOT = AbilityRun::BOT;

bool InArmyLists(const Gameplay::Towers::Army& army, const Unit& unit) {
  return std::ranges::any_of(army.Units, [&unit](const auto& list) { return std::ranges::count(list, &unit) > 0; });
}

TEST(Pusher, NearTargetsArePushedLessAndFarOnesWithTheWholeForceAway) {
  struct Case {
    float targetX;        // the pusher stands at x = 10
    float impulseShare;  // of the push force, signed along x
  };
  // The distances are 0.5, 4 and 4: the near target gets half the force, the far ones the whole
  // and not four times it, with the sign turned on the left. The velocity is share * force / mass,
  // so a force of 6 on a mass of 2 at 0.5 away would give 1.5.
  for (const Case test : {Case{10.5f, 0.5f}, Case{14, 1}, Case{6, -1}}) {
    SCOPED_TRACE("target at x = " + std::to_string(test.targetX));
    AbilityRun run;
    Unit& pusher = run.Place("Shieldbearer", PLAYER, {10, 0, 0});
    Unit& target = run.Place("Spearman", BOT, {test.targetX, 0, 0});
    // Placed anew, since the two bodies may have pushed each other apart in the frame since they came out.
    pusher.transform().SetPosition({10, 0, 0});
    target.transform().SetPosition({test.targetX, 0, 0});
    auto& body = *target.GetComponent<Engine::Rigidbody2D>();
    body.SetVelocity({0, 0});
    const float force = pusher.GetComponent<Pusher>()->_pushForce;

    pusher.GetComponent<Pusher>()->Push(&target);

    EXPECT_NEAR(body.velocity().x, test.impulseShare * force / body.mass(), 1e-4f);
    EXPECT_NEAR(body.velocity().y, 0, 1e-6f);
  }
}

TEST(Suicider, ABlowOnALivingTargetBlowsTheSapperUpOnceAndOneOnTheDeadDoesNot) {
  struct Case {
    const char* name;
    int targetHealth;    // health left to the struck enemy before the blow (0: already dead)
    bool sapperDead;     // the sapper was dead before its blow
    bool blowsUp;
  };
  for (const Case test : {Case{"a target that survives", -1, false, true}, Case{"a target the blast kills", 1, false, true},
                          Case{"a target already dead", 0, false, false}, Case{"a sapper already dead", -1, true, true}}) {
    SCOPED_TRACE(test.name);
    AbilityRun run;
    Unit& sapper = run.Place("Powder Sapper", PLAYER, {10, 0, 0});
    Unit& target = run.Place("Spearman", BOT, {10.8f, 0, 0});
    // A targetHealth of -1 leaves the target whole. Otherwise the damage is what stands above the
    // wanted rest: from 120 health, 119 is dealt to leave 1, and 120 to leave it dead before the
    // blow.
    if (test.targetHealth >= 0) target.TakeDamage(target.CurrentHealth() - test.targetHealth);
    const int targetBefore = target.CurrentHealth();
    int deaths = 0;
    sapper.onDead.AddListener([&deaths] { ++deaths; }, Engine::Unowned);
    const int fullHealth = sapper.CurrentHealth();
    if (test.sapperDead) sapper.TakeDamage(fullHealth);

    sapper.ai->attacker()->onAttack.Invoke(&target);  // the blow, as the attack clip gives it

    // The listener was added before the sapper could be killed by damage, so in the last case that
    // damage and the blow together must signal one death, not two.
    EXPECT_EQ(deaths, test.blowsUp ? 1 : 0);
    EXPECT_EQ(sapper.IsAlive(), !test.blowsUp);
    // Blowing up costs the sapper no health: it is dead with its health still full, so health
    // alone does not tell whether a fighter lives.
    EXPECT_EQ(sapper.CurrentHealth(), test.sapperDead ? 0 : fullHealth);
    if (test.targetHealth != 0) {
      EXPECT_LT(target.CurrentHealth(), targetBefore);  // the blast still lands
    }
    run.Step();
    EXPECT_EQ(InArmyLists(run.Army(), sapper), !test.blowsUp);
    run.StepSeconds(Unit::DEATH_SECONDS + 0.1f);
    EXPECT_EQ(sapper.gameObject().activeSelf(), !test.blowsUp);
  }
}

TEST(ManaMaker, EveryTenthCallGivesTheFightersDamageAsManaToItsOwnSide) {
  for (const int side : {PLAYER, BOT}) {
    SCOPED_TRACE(side == PLAYER ? "player" : "bot");
    AbilityRun run;
    Unit& acolyte = run.Place("Rune Acolyte", side, {10, 0, 0});
    auto& maker = *acolyte.GetComponent<ManaMaker>();
    Gameplay::Towers::Army& own = side == PLAYER ? static_cast<Gameplay::Towers::Army&>(run.Army()) : run.Bot();
    Gameplay::Towers::Army& other = side == PLAYER ? static_cast<Gameplay::Towers::Army&>(run.Bot()) : run.Army();
    const int otherMana = other.ManaCount();
    const int gift = acolyte.ai->attacker()->damage;

    std::vector<int> givingCalls;
    // 25 calls pass two full tens and leave five over, so a gift at the wrong call, or a count
    // that does not start again after a gift, shows in the list.
    for (int call = 1; call <= 25; ++call) {
      const int before = own.ManaCount();
      maker.MakeMana();
      if (own.ManaCount() != before) {
        givingCalls.push_back(call);
        EXPECT_EQ(own.ManaCount() - before, gift);
      }
    }

    EXPECT_EQ(givingCalls, (std::vector<int>{10, 20}));
    EXPECT_EQ(other.ManaCount(), otherMana);
    EXPECT_EQ(maker._manaText->text, "+" + std::to_string(gift));
    EXPECT_EQ(BattleRun::Plays("mana_pickup"), 2);
  }
}

}  // namespace
}  // namespace Valdrenn::Testing
