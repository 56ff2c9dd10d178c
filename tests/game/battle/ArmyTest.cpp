/*
 * Plays battles step by step and checks the armies in them: hiring and cancelling, mana income,
 * formation points, the switches between Defense, Attack and Tower mode, deaths, and what the
 * player's profile sets. Tests shape a card's stats once the battle exists, act on the army
 * through its public calls, then step and read the army, its units, the HUD and the recorded
 * sounds. Timed checks compare battle times with the due time and leave room for the frames in
 * which a change shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/profile/SaveSystem.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::Towers::Army;
using Gameplay::Units::Unit;

constexpr float FRAME_SLACK = 2.5f / 60.0f;  // a timed change shows within the frames after it is due

constexpr auto UnitsInField = BattleRun::UnitsInField;
constexpr auto FirstUnit = BattleRun::FirstUnit;

// Game times at which the army's number of units in the field grew, stepping until `until`.
std::vector<float> ComingOutTimes(BattleRun& run, float until) {
  std::vector<float> times;
  int seen = UnitsInField(run.Army());
  while (run.BattleTime() < until) {
    run.Step();
    // Two units that come out in one step give two entries with the same time. The count seen only
    // rises, so a unit that dies is not recorded, and its replacement is not either.
    for (int now = UnitsInField(run.Army()); seen < now; ++seen) times.push_back(run.BattleTime());
  }
  return times;
}

// Changes the card itself, so it is called after the BattleRun is made and before the hire. Cards
// go by id from 1 and hires by deck slot from 0: in the default deck, card 1 is in slot 0 and card
// 2 in slot 1.
void MakeCard(int id, int manaCost, int sizeInArmy, float spawnCooldown) {
  UnitStats& stats = BattleRun::CardOf(id).stats;
  stats.manaCost = manaCost;
  stats.sizeInArmy = sizeInArmy;
  stats.spawnCooldown = spawnCooldown;
}

TEST(Hiring, ARefusedHireHighlightsTheArmyCounterBeforeTheManaBar) {
  enum class Flash { Mana, Army };
  struct Case {
    int manaCost;
    int sizeInArmy;
    int tries;
    int hired;
    Flash flash;
  };
  // From 100 mana and 20 places: two hires at 40 leave 20 mana, too little for the third; six
  // hires of size 3 take 18 places, and the seventh would make 21. The last case lacks both mana
  // and places, and the army counter wins.
  const Case cases[] = {{40, 1, 3, 2, Flash::Mana}, {0, 3, 7, 6, Flash::Army}, {200, 30, 1, 0, Flash::Army}};
  for (const Case& test : cases) {
    SCOPED_TRACE("cost " + std::to_string(test.manaCost) + ", size " + std::to_string(test.sizeInArmy));
    BattleRun run;
    MakeCard(1, test.manaCost, test.sizeInArmy, 5);
    for (int i = 0; i < test.tries; ++i) run.Army().AddToSpawnQueue(0);

    EXPECT_EQ(run.Army().ManaCount(), 100 - test.hired * test.manaCost);
    EXPECT_EQ(run.Army().CurrentUnitCount(), test.hired * test.sizeInArmy);
    EXPECT_EQ(run.Hud()._armyCountText->text, std::to_string(test.hired * test.sizeInArmy) + "/20");
    // The highlight needs some frames before its colour can be read.
    run.StepSeconds(0.1f);
    EXPECT_EQ(run.Hud()._manaBar->color.r > 0, test.flash == Flash::Mana);
    EXPECT_EQ(run.Hud()._armyCounter->color.r > 0, test.flash == Flash::Army);
    // Each case ends in exactly one refused hire, so one sound is due.
    EXPECT_EQ(BattleRun::Plays("highlight"), 1);
  }
}

TEST(Hiring, CallsOutsideTheDeckOrWithNothingQueuedChangeNothing) {
  BattleRun run;
  MakeCard(2, 30, 2, 5);
  // The one valid hire: 100 - 30 leaves 70 mana and takes 2 places. No step follows, so income
  // cannot blur the figures.
  run.Army().AddToSpawnQueue(1);
  const std::vector<void (*)(Army&)> calls = {
      [](Army& army) { army.AddToSpawnQueue(-1); },      [](Army& army) { army.AddToSpawnQueue(4); },
      [](Army& army) { army.RemoveFromSpawnQueue(-1); }, [](Army& army) { army.RemoveFromSpawnQueue(4); },
      [](Army& army) { army.RemoveFromSpawnQueue(0); },  // slot 0's card has nothing queued
  };
  for (const auto& call : calls) call(run.Army());

  EXPECT_EQ(run.Army().ManaCount(), 70);
  EXPECT_EQ(run.Army().CurrentUnitCount(), 2);
  EXPECT_EQ(run.Hud()._heroCardUIs[1]->counter->text, "1");
  EXPECT_EQ(BattleRun::Plays("highlight"), 0);
}

TEST(Hiring, QueuedCardsComeOutOneCooldownAfterAnotherTwiceAsFastInExtraTime) {
  for (const bool extraTime : {false, true}) {
    SCOPED_TRACE(extraTime ? "extra time" : "regular time");
    BattleRun run;
    if (extraTime) {
      // With the bot inactive the match is run to 181 s, in coarse steps of 1/20 s, by when extra
      // time must have begun.
      run.Bot().gameObject().SetActive(false);
      run.StepUntil(181, 1.0 / 20.0);
      ASSERT_TRUE(run.Match().isExtraTime());
    }
    MakeCard(1, 0, 1, 2);
    run.Army().AddToSpawnQueue(0);
    run.Army().AddToSpawnQueue(0);
    const float hired = run.BattleTime();
    const float cooldown = extraTime ? 1 : 2;

    // The window is three cooldowns long for two queued cards, so a third unit coming out by
    // mistake would be counted.
    const std::vector<float> times = ComingOutTimes(run, hired + 3 * cooldown);
    ASSERT_EQ(times.size(), 2u);
    // Centre and tolerance are both half the slack, so the unit may come out up to 2.5 frames late
    // but no more than a millisecond early.
    EXPECT_NEAR(times[0] - hired, cooldown + FRAME_SLACK / 2, FRAME_SLACK / 2 + 1e-3f);
    EXPECT_NEAR(times[1] - times[0], cooldown + FRAME_SLACK / 2, FRAME_SLACK / 2 + 1e-3f);
  }
}

TEST(Hiring, CancellingTheHeadGivesEverythingBackAndKeepsTheGatheredTime) {
  BattleRun run;
  MakeCard(1, 30, 2, 2);
  MakeCard(2, 25, 1, 2);
  run.Army().AddToSpawnQueue(0);
  run.Army().AddToSpawnQueue(1);
  const float hired = run.BattleTime();
  // Three quarters of the 2 s cooldown, so the head has gathered time but has not come out.
  run.StepSeconds(1.5f);
  ASSERT_EQ(UnitsInField(run.Army()), 0);

  // Read after the steps, since income has been added to the mana meanwhile.
  const int mana = run.Army().ManaCount();
  run.Army().RemoveFromSpawnQueue(0);
  EXPECT_EQ(run.Army().ManaCount(), mana + 30);
  // The cancelled card gave back its 2 places; the one left belongs to the second card.
  EXPECT_EQ(run.Army().CurrentUnitCount(), 1);
  EXPECT_EQ(run.Hud()._heroCardUIs[0]->counter->text, "");
  EXPECT_FALSE(run.Hud()._heroCardUIs[0]->cancelButton->activeSelf());

  // A cooldown begun afresh at the cancel would end 1.5 + 2 = 3.5 s after the hire, outside this
  // window, and leave the list empty.
  const std::vector<float> times = ComingOutTimes(run, hired + 3);
  ASSERT_EQ(times.size(), 1u);
  EXPECT_NEAR(times[0] - hired, 2 + FRAME_SLACK / 2, FRAME_SLACK / 2 + 1e-3f)
      << "the second card kept the first one's time";
}

// Queued A, B, A: cancelling A takes back the newest A, so the oldest still comes out first, then B.
TEST(Hiring, CancellingTakesBackTheNewestQueuedHireOfTheCard) {
  BattleRun run;
  MakeCard(1, 10, 1, 1);
  MakeCard(2, 10, 1, 1);
  run.Army().AddToSpawnQueue(0);
  run.Army().AddToSpawnQueue(1);
  run.Army().AddToSpawnQueue(0);
  run.Army().RemoveFromSpawnQueue(0);
  EXPECT_EQ(run.Hud()._heroCardUIs[0]->counter->text, "1");

  std::vector<std::string> out;
  std::vector<const Unit*> seen;
  while (run.BattleTime() < 3) {
    run.Step();
    // Units are told apart by pointer and noted in the step they first appear. The cooldown of 1 s
    // keeps two from appearing in the same step, where the order of places would decide.
    for (const std::vector<Unit*>& place : run.Army().Units) {
      for (const Unit* unit : place) {
        if (std::ranges::find(seen, unit) != seen.end()) continue;
        seen.push_back(unit);
        out.push_back(unit->gameObject().name());
      }
    }
  }
  const std::string& side = run.Army().UnitNamePrefix();
  // Had the oldest hire been taken back instead, the second card would come out first.
  EXPECT_EQ(out, (std::vector<std::string>{BattleRun::CardOf(1).name + side, BattleRun::CardOf(2).name + side}));
}

TEST(ManaIncome, EveryFourTenthsOfASecondAndEveryOnePointTwoInTowerModeDoubledInExtraTime) {
  for (const bool extraTime : {false, true}) {
    SCOPED_TRACE(extraTime ? "extra time" : "regular time");
    BattleRun run;
    if (extraTime) {
      run.Bot().gameObject().SetActive(false);
      run.StepUntil(181, 1.0 / 20.0);
      ASSERT_TRUE(run.Match().isExtraTime());
    }
    const int gain = extraTime ? 4 : 2;
    // Steps for the given time and returns when the mana changed. Each change must be exactly one
    // gain, so two payments falling in one step, or mana being spent, would fail.
    const auto ticks = [&run, gain](float seconds) {
      std::vector<float> times;
      int mana = run.Army().ManaCount();
      const float until = run.BattleTime() + seconds;
      while (run.BattleTime() < until) {
        run.Step();
        if (run.Army().ManaCount() != mana) {
          EXPECT_EQ(run.Army().ManaCount() - mana, gain);
          mana = run.Army().ManaCount();
          times.push_back(run.BattleTime());
        }
      }
      return times;
    };
    const std::vector<float> defense = ticks(2.1f);
    // In regular time the payments fall at about 0.2, 0.6, 1.0, 1.4 and 1.8 s; the sixth, at 2.2
    // s, lies outside the 2.1 s.
    ASSERT_EQ(defense.size(), 5u);
    // After the long run to extra time the first payment may fall anywhere within its wait, so
    // only the gaps are checked there.
    if (!extraTime) {
      EXPECT_NEAR(defense[0], 0.2f, FRAME_SLACK);
    }
    for (std::size_t i = 1; i < defense.size(); ++i) EXPECT_NEAR(defense[i] - defense[i - 1], 0.4f, FRAME_SLACK);
    EXPECT_EQ(run.Hud()._manaText->text, std::to_string(run.Army().ManaCount()));

    run.Army().ActivateTowerMode();
    const std::vector<float> tower = ticks(4);
    // The loop below starts at the third payment, so with fewer it would compare nothing.
    ASSERT_GE(tower.size(), 3u);
    // The wait under way when the mode changed was chosen before; the next ones are three times as long.
    for (std::size_t i = 2; i < tower.size(); ++i) EXPECT_NEAR(tower[i] - tower[i - 1], 1.2f, FRAME_SLACK);
  }
}

TEST(Formation, PlacesFillBandsOutwardsFromEachTowerMirroredOnTheBotsSide) {
  struct Spot {
    int place;
    float x;  // from the player's tower
    float y;
  };
  // Listed in the order the spots are filled. Place 0 takes two spots at x 3.9, 1.6 apart, and its
  // third goes nearer the tower, at 2.3. Place 1 takes four at 5.9, 0.8 apart, before its fifth
  // goes to 5.1.
  const std::vector<Spot> spots = {
      {0, 3.9f, 0.4f},  {0, 3.9f, -1.2f}, {0, 2.3f, -0.8f}, {1, 5.9f, 0.6f},  {1, 5.9f, -0.2f},
      {1, 5.9f, -1.0f}, {1, 5.9f, -1.8f}, {1, 5.1f, -0.6f}, {3, 7.1f, -0.8f},
  };
  BattleRun run;
  for (Army* army : std::vector<Army*>{&run.Army(), &run.Bot()}) {
    const float tower = army->transform().position().x;
    // The offsets are measured towards the enemy, so the bot's are subtracted from its tower's x
    // while y stays the same.
    const float side = army == &run.Army() ? 1.0f : -1.0f;
    SCOPED_TRACE(side > 0 ? "player" : "bot");
    std::vector<Unit*> units;
    for (const Spot& spot : spots) {
      Unit& unit = BattleRun::TakeFighter(*army, 0, army->transform().position());
      // Set before the unit joins, because the army files it, and picks its point, by this place.
      unit.armyPlace = spot.place;
      army->AddUnitToArmy(&unit);
      units.push_back(&unit);
    }
    // Checked only after all the units have joined, so a later join that shifted an earlier unit's
    // point would show.
    for (std::size_t i = 0; i < spots.size(); ++i) {
      const Engine::Vector3 point = units[i]->ai->armyPoint;
      EXPECT_NEAR(point.x, tower + side * spots[i].x, 1e-4f) << "unit " << i;
      EXPECT_NEAR(point.y, spots[i].y, 1e-4f) << "unit " << i;
      EXPECT_EQ(point.z, point.y);
    }
  }
}

// In Tower mode the formation points stand still whoever joins or dies; back in Defense they are worked out again
// for the units there are.
TEST(Formation, StandsStillInTowerModeAndIsWorkedOutAgainOnDefense) {
  BattleRun run;
  Army& army = run.Army();
  // No cost and no cooldown, so a few frames bring out the queued units.
  MakeCard(1, 0, 1, 0);
  for (int i = 0; i < 3; ++i) army.AddToSpawnQueue(0);
  run.Step(4);
  // A copy, so it still holds the three first units after the army's own list has changed. They
  // come from one card and so share one place.
  std::vector<Unit*> units = army.Units.at(static_cast<std::size_t>(FirstUnit(army)->armyPlace));
  ASSERT_EQ(units.size(), 3u);
  std::vector<Engine::Vector3> points;
  for (const Unit* unit : units) points.push_back(unit->ai->armyPoint);

  army.ActivateTowerMode();
  army.AddToSpawnQueue(0);
  // One hire and one death keep the number at three but move the survivors up: the list is now the
  // old second and third unit, then the new one.
  units[0]->TakeDamage(units[0]->CurrentHealth());
  run.Step(4);
  const std::vector<Unit*> now = army.Units.at(static_cast<std::size_t>(units[1]->armyPlace));
  ASSERT_EQ(now.size(), 3u);
  ASSERT_EQ(now[0], units[1]);
  // The unit is now first in its place yet keeps the second point.
  EXPECT_EQ(units[1]->ai->armyPoint, points[1]) << "in Tower mode the points stay";
  EXPECT_EQ(units[2]->ai->armyPoint, points[2]);

  army.ActivateDefenseMode();
  for (std::size_t i = 0; i < now.size(); ++i) {
    // Now the points follow the new order: the old second unit moves from the second point to the
    // first, and the new unit gets the third.
    EXPECT_EQ(now[i]->ai->armyPoint, points[i]) << "unit " << i << " of the three now in the place";
  }
}

// Out of the tower come NotInArmy first, then Bannerman down to BigDefender, each place in its list's order, one
// every 0.3 s from 2.5 s; a unit that died on its way in (still in its list this frame) holds no turn.
TEST(ModeSwitches, HiddenUnitsComeOutByPlaceFromNotInArmyDownAndOneDyingOnItsWayInHoldsNoTurn) {
  BattleRun run;
  Army& army = run.Army();
  MakeCard(1, 0, 1, 0);
  // Entered before the hires, so the units join an army that is hiding.
  army.ActivateTowerMode();
  for (int i = 0; i < 9; ++i) army.AddToSpawnQueue(0);
  run.Step(12);
  std::vector<Unit*> hired;
  for (const std::vector<Unit*>& place : army.Units) hired.insert(hired.end(), place.begin(), place.end());
  ASSERT_EQ(hired.size(), 9u);
  // One unit in each place, and a second in SmallDefender; the NotInArmy one went in by itself.
  for (std::vector<Unit*>& place : army.Units) place.clear();
  // Indexed like the hired units: unit 4 goes to place 4 and will die, and unit 8 is the second
  // one in place 1.
  const int places[] = {0, 1, 2, 3, 4, 5, 6, 7, 1};
  Unit* dead = hired[4];
  for (std::size_t i = 0; i < hired.size(); ++i) {
    hired[i]->armyPlace = places[i];
    hired[i]->gameObject().SetActive(false);
    army.AddUnitToArmy(hired[i]);
  }
  dead->gameObject().SetActive(true);  // still walking to the door
  dead->TakeDamage(dead->CurrentHealth());
  // From here the indices above 3 have moved down by one: index 4 holds the unit of place 5, and
  // index 7 the second one of place 1.
  std::erase(hired, dead);

  army.ActivateAttackMode();
  const float switched = run.BattleTime();
  std::vector<std::pair<float, Unit*>> out;
  // The last of the eight turns is due at 2.5 + 7 * 0.3 = 4.6 s, so six seconds also leave room to
  // see a turn that comes late.
  while (run.BattleTime() < switched + 6) {
    run.Step();
    for (Unit* unit : hired) {
      const bool listed = std::ranges::any_of(out, [unit](const auto& entry) { return entry.second == unit; });
      if (!listed && unit->gameObject().activeSelf()) out.emplace_back(run.BattleTime() - switched, unit);
    }
  }
  // Places 7, 6, 5, 3, 2, 1, 1, 0. The dead unit's place 4 leaves no gap: place 3 takes turn 3, at
  // 3.4 s.
  const std::vector<Unit*> order = {hired[6], hired[5], hired[4], hired[3], hired[2], hired[1], hired[7], hired[0]};
  ASSERT_EQ(out.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE("turn " + std::to_string(i));
    EXPECT_EQ(out[i].second, order[i]) << "place " << out[i].second->armyPlace;
    EXPECT_NEAR(out[i].first, 2.5f + 0.3f * static_cast<float>(i) + FRAME_SLACK / 2, FRAME_SLACK / 2 + 1e-3f);
  }
}

TEST(ModeSwitches, HiddenUnitsComeOutOneByOneAndStayHiddenWhenTheArmyGoesBackIn) {
  for (const bool backInAtThree : {false, true}) {
    SCOPED_TRACE(backInAtThree ? "back to Tower mode at 3.0 s" : "stays out");
    BattleRun run;
    MakeCard(1, 0, 1, 0);
    run.Army().ActivateTowerMode();
    for (int i = 0; i < 6; ++i) run.Army().AddToSpawnQueue(0);
    run.Step(8);
    std::vector<Unit*> hidden;
    for (const std::vector<Unit*>& place : run.Army().Units) hidden.insert(hidden.end(), place.begin(), place.end());
    ASSERT_EQ(hidden.size(), 6u);
    for (Unit* unit : hidden) {
      // A unit outside the formation would not be hidden and would not wait for a turn in this
      // order.
      ASSERT_NE(unit->armyPlace, Unit::NotInArmy);
      EXPECT_FALSE(unit->gameObject().activeSelf()) << "hired while the army hides: inside the tower";
    }
    Unit& outside = BattleRun::TakeFighter(run.Army(), 0, run.Army().transform().position());
    outside.armyPlace = Unit::NotInArmy;
    run.Army().AddUnitToArmy(&outside);
    EXPECT_TRUE(outside.gameObject().activeSelf()) << "a NotInArmy unit joins outside the formation and the tower";
    // Takes the extra unit off the lists again; units of that place come out first, and it would
    // push the six hidden ones back by a turn.
    run.Army().Units.at(Unit::NotInArmy).clear();

    run.Army().ActivateAttackMode();
    const float switched = run.BattleTime();
    std::vector<float> out(hidden.size(), -1);
    while (run.BattleTime() < switched + 5) {
      run.Step();
      // Called in each step from 3.0 s on; after the first call the army is already in Tower mode,
      // so the repeats change nothing.
      if (backInAtThree && run.BattleTime() >= switched + 3.0f) run.Army().ActivateTowerMode();
      for (std::size_t i = 0; i < hidden.size(); ++i) {
        // Only the first time a unit is seen active is kept, so one that goes back in later still
        // counts as having come out.
        if (out[i] < 0 && hidden[i]->gameObject().activeSelf()) out[i] = run.BattleTime() - switched;
      }
    }
    for (std::size_t i = 0; i < hidden.size(); ++i) {
      const float due = 2.5f + 0.3f * static_cast<float>(i);
      // Units 0 and 1 are due at 2.5 and 2.8 s and get out; unit 2, due at 3.1 s, and those after
      // it must not.
      if (backInAtThree && due > 3.0f) {
        EXPECT_LT(out[i], 0) << "unit " << i << " stays hidden";
      } else {
        EXPECT_NEAR(out[i], due + FRAME_SLACK / 2, FRAME_SLACK / 2 + 1e-3f) << "unit " << i;
      }
    }
  }
}

// The player hears each of its own mode changes; asking for the current mode changes nothing and plays nothing,
// and the bot changes mode in silence.
TEST(ModeSwitches, EachOfThePlayersOwnSwitchesIsHeardAndTheBotsAreNot) {
  BattleRun run;
  struct Switch {
    void (Army::*activate)();
    const char* sound;
  };
  // In this order each entry differs from the mode before it, also when a new round begins with
  // Attack after Defense. The first of each pair of calls is therefore a real change and the
  // second a repeat.
  const Switch switches[] = {{&Army::ActivateAttackMode, "mode_attack"},
                             {&Army::ActivateTowerMode, "mode_tower"},
                             {&Army::ActivateDefenseMode, "mode_defense"}};
  for (int round = 0; round < 3; ++round) {
    for (const Switch& change : switches) {
      Engine::Audio::recording().Clear();
      (run.Army().*change.activate)();
      (run.Army().*change.activate)();
      EXPECT_EQ(BattleRun::Plays(change.sound), 1) << change.sound;
      // Counts every recorded sound, so a repeat that played something else would fail too.
      EXPECT_EQ(Engine::Audio::recording().plays().size(), 1u) << "the switch's sound alone";
      Engine::Audio::recording().Clear();
      (run.Bot().*change.activate)();
      (run.Bot().*change.activate)();
      EXPECT_TRUE(Engine::Audio::recording().plays().empty()) << "the bot's " << change.sound;
    }
  }
  EXPECT_EQ(run.Bot().CurrentMode(), Army::Mode::Defense);
}

TEST(Deaths, OnlyHiredUnitsGiveBackPlacesAndPower) {
  for (const bool hired : {true, false}) {
    SCOPED_TRACE(hired ? "hired" : "summoned");
    BattleRun run;
    Card& card = BattleRun::CardOf(1);
    MakeCard(1, 0, 2, 0);
    card.stats.powerCoefficient = 0.5f;
    if (hired) {
      run.Army().AddToSpawnQueue(0);
      run.Step(2);
    } else {
      // This fighter is put into the field without a hire, so it must take up no places and add no
      // power.
      BattleRun::TakeFighter(run.Army(), 0, {}).SetUnitStats(1, 1, card.stats, true);
    }
    Unit* unit = FirstUnit(run.Army());
    ASSERT_NE(unit, nullptr);
    // A hire of size 2 puts one unit in the field that counts for two places, so a single death
    // must bring the count back to 0.
    EXPECT_EQ(run.Army().CurrentUnitCount(), hired ? 2 : 0);
    EXPECT_EQ(run.Army().PowerCoefficient(), hired ? 0.5f : 0.0f);

    // Called directly, so the army's bookkeeping is tested without damage or a death in between.
    run.Army().OnUnitDead(unit);
    EXPECT_EQ(run.Army().CurrentUnitCount(), 0);
    EXPECT_EQ(run.Army().PowerCoefficient(), 0);
    EXPECT_EQ(run.Army().UnitTypesPower.at(card.stats.type), 0);
    EXPECT_EQ(UnitsInField(run.Army()), 0);
    EXPECT_EQ(run.Hud()._armyCountText->text, "0/20");
  }
}

TEST(Deaths, StrengthLeavesOutRushersInDefenseGuardiansInAttackAndPriorityInBoth) {
  using Type = UnitStats::Type;
  struct Case {
    Type type;
    bool defends;
    bool attacks;
  };
  const Case cases[] = {{Type::Range, true, true},     {Type::Spam, true, true},      {Type::Tank, true, true},
                        {Type::Splash, true, true},    {Type::Assassin, true, true},  {Type::Rusher, false, true},
                        {Type::Guardian, true, false}, {Type::Priority, false, false}};
  BattleRun run;
  Army& army = run.Army();
  // The table below has one row for each of the eight types; a type added later fails here until
  // it gets its row.
  ASSERT_EQ(army.UnitTypesPower.size(), 8u);
  for (const Case& test : cases) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(test.type)));
    // Only the type under test has power, so each coefficient is 0.5 when it counts that type and
    // 0 when it does not.
    for (auto& [type, power] : army.UnitTypesPower) power = type == test.type ? 0.5f : 0.0f;
    EXPECT_EQ(army.GetDefenseCoefficient(), test.defends ? 0.5f : 0.0f);
    EXPECT_EQ(army.GetAttackCoefficient(), test.attacks ? 0.5f : 0.0f);
  }
}

TEST(PlayerArmy, TowerCannonAndCapacityGrowWithThePlayersLevel) {
  struct Case {
    int level;
    int towerHealth;
    int cannonDamage;
    int capacity;
  };
  // Health and damage agree with 5 % more per level, rounded up at each level: 60, 63, 67 (from
  // 66.15), 71, 75. Rounding only at the end would give 3647 health at level 5, not 3648. Capacity
  // is 20 plus 2 for each level after the first.
  const Case cases[] = {{1, 3000, 60, 20}, {2, 3150, 63, 22}, {5, 3648, 75, 28}, {10, 4659, 98, 38}};
  for (const Case& test : cases) {
    SCOPED_TRACE("level " + std::to_string(test.level));
    BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(test.level));
    EXPECT_EQ(run.Army().tower->CurrentHealth(), test.towerHealth);
    EXPECT_EQ(run.Army().cannonDamage, test.cannonDamage);
    EXPECT_EQ(run.Army().maxUnitCount, test.capacity);
    EXPECT_EQ(run.Hud()._playerLevel->text, std::to_string(test.level));
  }
}

TEST(PlayerArmy, TheDeckAndCardLevelsComeFromTheProfile) {
  User user = BattleRun::Player();
  user.deck = {5, 2, 9, 1};
  // The profile's cards are indexed from 0 and ids start at 1, so index 4 is card 5, the one in
  // the first slot of this deck.
  user.cards.at(4).level = 3;
  user.cards.at(8).level = 1;
  BattleRun run(BattleRun::NORMAL_BATTLE, user);
  std::vector<int> deck;
  for (const Card* card : run.Army().myCards) deck.push_back(card->Id);
  EXPECT_EQ(deck, user.deck);

  MakeCard(5, 0, 1, 0);
  run.Army().AddToSpawnQueue(0);
  run.Step(2);
  ASSERT_EQ(UnitsInField(run.Army()), 1);
  // The level set in the profile must reach the unit itself, not only the card in the deck.
  EXPECT_EQ(FirstUnit(run.Army())->Level(), 3);
}

// The battle reaches its screen only through the reference it was handed: with the HUD gone, hires, a fighter
// coming out and the result change the battle and show nothing, and nothing reaches the freed screen.
TEST(PlayerArmy, ABattleWhoseScreenIsGonePlaysOn) {
  BattleRun run;
  Engine::Destroy(run.Hud().gameObject());
  // After this step the destroyed HUD is gone and the army's reference to it reads as empty, which
  // the next line makes sure of.
  run.Step();
  ASSERT_FALSE(run.Army().screen);
  const int mana = run.Army().ManaCount();
  run.Army().AddToSpawnQueue(0);
  EXPECT_LT(run.Army().ManaCount(), mana);
  // The card keeps its own cooldown in this test, so the wait is taken from its stats, with half a
  // second to spare.
  run.StepSeconds(BattleRun::CardOf(run.Army().myCards[0]->Id).stats.spawnCooldown + 0.5f);
  EXPECT_EQ(run.Army().SpawnedCount(), 1);
  run.Match().Complete();
  EXPECT_EQ(Engine::Time::timeScale(), 0) << "the battle ended";
}

}  // namespace
}  // namespace Valdrenn::Testing
