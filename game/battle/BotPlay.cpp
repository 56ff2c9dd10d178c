/*
 * Plays one side of a battle through two endless routines: SpawningUnits queues units and
 * ChoosingMode switches the army's mode. All hiring ends in SpawnEnemies, which the batch and
 * counter-pick routines await, so a unit the army cannot take yet holds up the rest of that chain
 * but not the mode choice. The handicaps start at 0 and are read on every mode pass, so they
 * should be set before ChoosingMode starts.
 */
#include "game/battle/BotPlay.h"

#include "engine/random/Random.h"
#include "game/battle/LevelManager.h"
#include "game/core/MainSettings.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Gameplay::Towers {

namespace {

constexpr float OPENING_BUDGET = 120;  // mana budget of the opening batch and of a pass without counter-picks
constexpr float RANDOM_BUDGET = 100;   // budget of the batch that weaker players meet now and then
constexpr float MIN_MODE_PAUSE = 2;
constexpr float MAX_MODE_PAUSE = 6;

void Activate(Army& army, Army::Mode mode) {
  switch (mode) {
    case Army::Mode::Tower:
      army.ActivateTowerMode();
      break;
    case Army::Mode::Defense:
      army.ActivateDefenseMode();
      break;
    case Army::Mode::Attack:
      army.ActivateAttackMode();
      break;
  }
}

}  // namespace

void BotPlay::DrawHandicaps(int rating) {
  _defenseHandicap = BotRules::Handicap(BotRules::DEFENSE_HANDICAP_ETHALON, rating);
  _attackHandicap = BotRules::Handicap(BotRules::ATTACK_HANDICAP_ETHALON, rating);
}

void BotPlay::SetHandicaps(float defenseHandicap, float attackHandicap) {
  _defenseHandicap = defenseHandicap;
  _attackHandicap = attackHandicap;
}

float BotPlay::PowerInDefense() const { return _self.GetDefenseCoefficient() / _opponent.GetAttackCoefficient(); }

float BotPlay::PowerInAttack() const { return _self.GetAttackCoefficient() / _opponent.GetDefenseCoefficient(); }

Engine::Routine BotPlay::ChoosingMode() {
  while (true) {
    // Fetched anew on every pass. The first pass has no wait before it, so the level manager must
    // exist as soon as the routine runs.
    const Levels::LevelManager& match = *Levels::LevelManager::Instance;
    const BotRules::Situation situation{
        .botPower = _self.PowerCoefficient(),
        .playerMode = _opponent.CurrentMode(),
        .playerRusherPower = _opponent.UnitTypesPower.at(UnitStats::Type::Rusher),
        .botRusherPower = _self.UnitTypesPower.at(UnitStats::Type::Rusher),
        .isExtraTime = match.isExtraTime(),
        .timer = match.timer(),
        .isHit = hit.isHit,
        .powerInDefense = PowerInDefense(),
        .powerInAttack = PowerInAttack(),
        .defenseHandicap = _defenseHandicap,
        .attackHandicap = _attackHandicap,
    };
    Activate(_self, BotRules::ChooseMode(situation));
    const float pause = Engine::Random::Range(MIN_MODE_PAUSE, MAX_MODE_PAUSE);
    co_await Engine::WaitForSeconds(pause);
  }
}

Engine::Routine BotPlay::SpawnEnemies(int cardIndex, int count) {
  if (cardIndex < 0 || cardIndex >= static_cast<int>(_self.myCards.size())) co_return;
  // The index is used again after each wait, so the deck must keep its order while a batch is
  // pending, and the card itself must stay alive.
  const Card& card = *_self.myCards[static_cast<std::size_t>(cardIndex)];
  for (int i = 0; i < count; ++i) {
    while (!_self.CanAddToSpawnQueue(card)) co_await Engine::WaitForSeconds(1);
    _self.AddToSpawnQueue(cardIndex);
  }
}

Engine::Routine BotPlay::SpawnRandomBatch(float budget) {
  const int deckSize = static_cast<int>(_self.myCards.size());
  const int cardIndex = Engine::Random::Range(0, deckSize);
  // Catches an empty deck, which has no card to take a cost from.
  if (cardIndex >= deckSize) co_return;
  // A budget of 120 and a card costing 30 give a bound of 4, so one to three units are hired.
  const int count = BotRules::DrawCount(budget, static_cast<float>(_self.myCards[static_cast<std::size_t>(cardIndex)]->stats.manaCost));
  Engine::Routine hiring = SpawnEnemies(cardIndex, count);
  co_await std::move(hiring);
}

Engine::Routine BotPlay::SpawnContrPeak(BotRules::TypeSet preferPeak, BotRules::TypeSet secondPeak,
                                        float powerCoefficient) {
  const std::vector<int> counters = BotRules::CounterCards(_self.myCards, preferPeak, secondPeak);
  if (counters.empty()) {
    Engine::Routine hiring = SpawnEnemies(Engine::Random::Range(0, static_cast<int>(_self.myCards.size())), 1);
    co_await std::move(hiring);
    co_return;
  }
  for (const int cardIndex : counters) {
    // Each counter card is sized against the whole power, not a share of it: power 10 against
    // cards of power 3 gives one to three units of every matching card.
    const int count = BotRules::DrawCount(powerCoefficient, _self.myCards[static_cast<std::size_t>(cardIndex)]->stats.powerCoefficient);
    Engine::Routine hiring = SpawnEnemies(cardIndex, count);
    co_await std::move(hiring);
  }
}

Engine::Routine BotPlay::SpawningUnits() {
  co_await Engine::WaitForSeconds(1);
  Engine::Routine opening = SpawnRandomBatch(OPENING_BUDGET);
  co_await std::move(opening);
  while (true) {
    co_await Engine::WaitForSeconds(1);
    const float ratingShare =
        static_cast<float>(SaveSystem::Rating()) / static_cast<float>(MainSettings::MAX_RATING_COUNT);
    // At a quarter of the top rating the share is 0.25, so about three passes in four add a random
    // batch; the chance shrinks to nothing as the rating nears the top.
    if (Engine::Random::value() > ratingShare) {
      Engine::Routine batch = SpawnRandomBatch(RANDOM_BUDGET);
      co_await std::move(batch);
    }
    bool countered = false;
    for (const BotRules::CounterRow& row : BotRules::COUNTER_TABLE) {
      // Read when the row's turn comes, after the earlier rows' batches were queued, so it
      // reflects the battle at that moment and not at the start of the pass.
      const float power = _opponent.UnitTypesPower.at(row.against);
      if (!(power > 0)) continue;
      countered = true;
      Engine::Routine counter = SpawnContrPeak(row.preferred, row.second, power);
      co_await std::move(counter);
    }
    if (!countered) {
      Engine::Routine batch = SpawnRandomBatch(OPENING_BUDGET);
      co_await std::move(batch);
    }
  }
}

}  // namespace Valdrenn::Gameplay::Towers
