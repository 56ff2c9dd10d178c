#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/profile/SaveSystem.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {
namespace {

using Mode = Gameplay::Towers::Army::Mode;

constexpr float TOLERANCE = 2.0f / 60;  // a wait ends on a frame boundary

// What the bot did, with the battle time of each change.
struct BotLog {
  std::vector<float> hires;  // one entry per place-taking hire (places rise at once when a card is queued)
  std::vector<std::pair<float, Mode>> modes;
};

// A tutorial prompt that stops time is answered by letting time run again.
void StepAnsweringPrompts(BattleRun& run) {
  if (Engine::Time::timeScale() == 0) Engine::Time::SetTimeScale(1);
  run.Step();
}

// Runs the battle to `until` seconds, noting the bot's hires and mode changes.
BotLog Watch(BattleRun& run, float until) {
  BotLog log;
  int places = run.Bot().CurrentUnitCount();
  Mode mode = run.Bot().CurrentMode();
  while (run.BattleTime() < until) {
    StepAnsweringPrompts(run);
    const int now = run.Bot().CurrentUnitCount();
    for (int i = places; i < now; i += run.Bot().myCards.at(0)->stats.sizeInArmy) log.hires.push_back(run.BattleTime());
    places = now;
    if (run.Bot().CurrentMode() != mode) {
      mode = run.Bot().CurrentMode();
      log.modes.emplace_back(run.BattleTime(), mode);
    }
  }
  return log;
}

// The script's clock starts when the bot is created, a few frames before the battle's first frame: times are
// compared from the first hire, which comes 1 s into the script.
void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  ASSERT_GT(actual[0], 0.75f);
  ASSERT_LE(actual[0], 1.0f);
  const float shift = expected[0] - actual[0];
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i] + shift, expected[i], TOLERANCE) << "entry " << i;
  }
}

TEST(BotTutorials, TheAttackLessonHiresAtOneAndTwentyOneHidesAtThirtyThreeThenHiresEveryEightAndAHalf) {
  BattleRun run(static_cast<int>(SaveSystem::TutorialStage::AttackTutorial));
  const BotLog log = Watch(run, 57);
  ASSERT_EQ(log.modes.size(), 2u);
  EXPECT_EQ(log.modes[0].second, Mode::Tower);
  // Its fighters are out (and the player does not attack): it comes out to defend.
  EXPECT_EQ(log.modes[1].second, Mode::Defense);
  ExpectTimes({log.hires[0], log.hires[1], log.modes[0].first, log.hires[2], log.modes[1].first, log.hires[3], log.hires[4]},
              {1, 21, 33, 39, 39, 47.5f, 56});
}

TEST(BotTutorials, TheDefenseLessonHiresTwoAtOneThenOneAtThirtyOneAndEverySevenAndAHalf) {
  BattleRun run(static_cast<int>(SaveSystem::TutorialStage::DefenseTutorial));
  EXPECT_EQ(run.Bot().defenseHandicap(), 1.0f);
  EXPECT_EQ(run.Bot().attackHandicap(), 0.8f);
  const BotLog log = Watch(run, 40);
  ExpectTimes(log.hires, {1, 1, 31, 38.5f});
}

// Guardians defend but do not attack: each side's two strengths differ, so the two ratios cannot be told apart
// unless each pairs the right ones.
TEST(BotBattle, ItsDefenseMeetsThePlayersAttackAndItsAttackThePlayersDefense) {
  using Type = UnitStats::Type;
  BattleRun run;
  for (auto* army :
       {static_cast<Gameplay::Towers::Army*>(&run.Army()), static_cast<Gameplay::Towers::Army*>(&run.Bot())}) {
    for (auto& [type, power] : army->UnitTypesPower) power = 0;
  }
  run.Bot().UnitTypesPower[Type::Tank] = 1;
  run.Bot().UnitTypesPower[Type::Guardian] = 2;  // defense 3, attack 1
  run.Army().UnitTypesPower[Type::Tank] = 2;
  run.Army().UnitTypesPower[Type::Guardian] = 4;  // defense 6, attack 2
  const Gameplay::Towers::BotPlay play(run.Bot(), run.Army());
  EXPECT_EQ(play.PowerInDefense(), 1.5f);
  EXPECT_EQ(play.PowerInAttack(), 1.0f / 6);
}

TEST(BotBattle, HandicapsAreFixedFromRatingOneThousand) {
  BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(1, 1000));
  EXPECT_EQ(run.Bot().defenseHandicap(), 0.8f);
  EXPECT_EQ(run.Bot().attackHandicap(), 1.15f);
}

TEST(BotBattle, AWeakBotEarnsManaMoreSlowly) {
  const struct {
    const char* name;
    int stage, rating;
    float secondsPerTick;
  } table[] = {
      {"attack tutorial's bot, level 1: the army default", 0, 0, 0.4f},
      {"defense tutorial's bot, level 1: the army default", 1, 0, 0.4f},
      {"level 1: 0.70 s", BattleRun::NORMAL_BATTLE, 0, 0.7f},
      {"level 7 and above: the army default", BattleRun::NORMAL_BATTLE, 2000, 0.4f},
  };
  constexpr float SECONDS = 14;
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    BattleRun run(row.stage, BattleRun::Player(1, row.rating));
    Gameplay::Towers::EnemyArmy& bot = run.Bot();
    bot.StopDecisions();  // nothing is spent
    ASSERT_NE(bot.CurrentMode(), Mode::Tower);
    const int before = bot.ManaCount();
    const float until = run.BattleTime() + SECONDS;
    while (run.BattleTime() < until) StepAnsweringPrompts(run);
    EXPECT_NEAR(bot.ManaCount() - before, 2 * SECONDS / row.secondsPerTick, 2);
  }
}

TEST(BotBattle, HitsOnItsFightersAreRememberedForThreeSecondsAndAPileUpForFour) {
  BattleRun run(static_cast<int>(SaveSystem::TutorialStage::AttackTutorial));
  while (run.BattleTime() < 2.5f) StepAnsweringPrompts(run);  // the first hire is out
  Gameplay::Units::Unit* unit = BattleRun::FirstUnit(run.Bot());
  ASSERT_NE(unit, nullptr);
  const struct {
    int hits;
    float stillRemembered, forgotten;
  } table[] = {{1, 2.9f, 3.1f}, {3, 3.9f, 4.1f}};
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(row.hits) + " hits");
    for (int i = 0; i < row.hits; ++i) unit->TakeDamage(1);
    EXPECT_TRUE(run.Bot().isHit());
    const float hitAt = run.BattleTime();
    run.StepUntil(hitAt + row.stillRemembered);
    EXPECT_TRUE(run.Bot().isHit());
    run.StepUntil(hitAt + row.forgotten);
    EXPECT_FALSE(run.Bot().isHit());
  }
}

TEST(BotBattle, EachPassCountersThePlayersPowerByTypeWithItsDecksCounterCards) {
  using Type = UnitStats::Type;
  // The bot's deck: Archer (Range), Stone Golem (Tank), Spearman (Spam), Shadow Blade (Assassin). Hired units come
  // out at once, so that their power counts as soon as they are hired.
  const BattleRun::TablesChange deck = [](MainSettings& settings) {
    settings.arenas = {{0, {2, 5, 1, 7}}};
    for (Card& card : settings.cards) card.stats.spawnCooldown = 0;
  };
  const struct {
    Type against;
    float power;
    std::vector<Type> hired;  // the only types whose power grows after the opening
  } table[] = {
      {Type::Range, 0.3f, {Type::Assassin}},
      {Type::Tank, 0.7f, {Type::Range}},
      {Type::Guardian, 0.4f, {Type::Tank}},
      {Type::Rusher, 0.4f, {Type::Range, Type::Spam}},  // no Guardian in the deck: the second choice
  };
  for (const auto& row : table) {
    SCOPED_TRACE("against type " + std::to_string(static_cast<int>(row.against)));
    BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(1, 1000), deck);  // no budget-100 batches
    run.Army().UnitTypesPower[row.against] = row.power;
    run.StepUntil(1.5f);  // the opening batch is out; the first pass comes a second after it
    const std::map<Type, float> opening = run.Bot().UnitTypesPower;
    run.StepUntil(40);
    for (const auto& [type, power] : run.Bot().UnitTypesPower) {
      if (std::ranges::find(row.hired, type) != row.hired.end()) {
        EXPECT_GT(power, opening.at(type)) << "type " << static_cast<int>(type);
      } else {
        EXPECT_EQ(power, opening.at(type)) << "type " << static_cast<int>(type);
      }
    }
  }
}

TEST(BotBattle, ItHiresAndAttacksAnEmptyArmy) {
  BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(1, 1000));  // no budget-100 batches
  run.StepSeconds(2);
  EXPECT_GT(run.Bot().CurrentUnitCount(), 0) << "the opening batch";
  const int opening = run.Bot().CurrentUnitCount();
  run.StepSeconds(8);
  EXPECT_GT(run.Bot().CurrentUnitCount(), opening) << "a pass with nothing to counter ends with a batch";
  run.StepUntil(15);
  EXPECT_GT(run.Bot().PowerCoefficient(), 0);
  EXPECT_EQ(run.Bot().CurrentMode(), Mode::Attack) << "fighters against no defense: an infinite ratio";
}

TEST(BotBattle, ItStaysInDefenseWhileThePlayerHasRushers) {
  BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(1, 1000));
  run.Army().AddToSpawnQueue(3);  // the player's deck is 1 to 4: slot 3 is the Boar Rider, a rusher
  run.StepUntil(15);
  ASSERT_GT(run.Army().UnitTypesPower.at(UnitStats::Type::Rusher), 0);
  EXPECT_GT(run.Bot().PowerCoefficient(), 0);
  EXPECT_EQ(run.Bot().CurrentMode(), Mode::Defense);
}

TEST(BotBattle, ThePlayersRushersAllDeadLeaveNoRusherPowerAndTheBotGoesOnToAttack) {
  BattleRun run(BattleRun::NORMAL_BATTLE, BattleRun::Player(1, 1000));
  // Six Boar Riders of power 0.4: added up one by one and taken away one by one, a float sum would end at
  // 5.96e-08 instead of 0 and hold the bot in Defense for the rest of the battle.
  run.Army().AddMana(6 * BattleRun::CardOf(4).stats.manaCost);
  for (int i = 0; i < 6; ++i) run.Army().AddToSpawnQueue(3);
  run.StepUntil(14);
  ASSERT_EQ(run.Army().SpawnedCount(), 6);
  for (const auto& place : run.Army().Units) {
    for (Gameplay::Units::Unit* unit : std::vector(place)) unit->TakeDamage(unit->CurrentHealth());
  }
  run.Step(2);

  EXPECT_EQ(BattleRun::UnitsInField(run.Army()), 0);
  EXPECT_EQ(run.Army().UnitTypesPower.at(UnitStats::Type::Rusher), 0.0f);
  EXPECT_EQ(run.Army().PowerCoefficient(), 0.0f);
  // Whatever the bot has hired by its own draws, it hires a fighter that counts in attack (guardians do not).
  const auto& deck = run.Bot().myCards;
  const auto attacker = std::ranges::find_if(deck, [](const Card* card) {
    return card->stats.type != UnitStats::Type::Guardian && card->stats.type != UnitStats::Type::Priority;
  });
  ASSERT_NE(attacker, deck.end());
  run.Bot().AddMana((*attacker)->stats.manaCost);
  run.Bot().AddToSpawnQueue(static_cast<int>(attacker - deck.begin()));
  run.StepSeconds((*attacker)->stats.spawnCooldown + 0.1f);
  ASSERT_GT(run.Bot().GetAttackCoefficient(), 0);
  run.StepSeconds(7);  // the longest pause between two of the bot's mode choices, and a little more
  EXPECT_EQ(run.Bot().CurrentMode(), Mode::Attack);
}

}  // namespace
}  // namespace Valdrenn::Testing
