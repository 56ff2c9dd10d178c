/*
 * Sets up the bot's side of a battle: its registration, deck, card levels, tower strength and
 * screen name. Tutorial battles take fixed cards and a fixed name, while other battles draw both
 * at random, the cards from the arenas the player's rating reaches. Deck building also fills the
 * level table that later card level queries read, so it has to come first.
 */
#include "game/battle/EnemyArmy.h"

#include "engine/random/Random.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/Tower.h"
#include "game/core/MainSettings.h"
#include "game/profile/SaveSystem.h"
#include "game/units/fighters/Sides.h"

namespace Valdrenn::Gameplay::Towers {

namespace {

constexpr int WEAK_BOT_LEVEL = 6;    // up to this level the bot earns mana more slowly

bool IsTutorial() {
  const SaveSystem::TutorialStage stage = SaveSystem::tutorialStage();
  return stage == SaveSystem::TutorialStage::AttackTutorial || stage == SaveSystem::TutorialStage::DefenseTutorial;
}

}  // namespace

// PlayerArmy::Instance must already be set when this runs, because StartDecisions dereferences it.
// StartDecisions also creates `_play`, which Update and the hit and handicap getters use without a
// check.
void EnemyArmy::Awake() {
  Instance = this;
  Units::SetArmyOfSide(-1, this);
  isEnemyCoefficient = -1;
  Army::Awake();
  StartDecisions();
}

void EnemyArmy::OnDestroy() {
  // An army that is no longer the current one leaves both registrations alone, so destroying it
  // late cannot unregister its successor.
  if (Instance != this) return;
  Instance = nullptr;
  Units::SetArmyOfSide(-1, nullptr);
}

void EnemyArmy::InitializeDeck() {
  myCards.clear();
  if (IsTutorial()) {
    TakeTutorialDeck();
  } else {
    DrawDeck(SaveSystem::Rating());
  }
}

void EnemyArmy::TakeTutorialDeck() {
  const std::vector<Card>& catalogue = MainSettings::Instance->cards;
  for (int i = 0; i < DECK_SIZE; ++i) {
    // The checked access throws when the catalogue has fewer than four cards; the next line reuses
    // the index it has just verified.
    myCards.push_back(&catalogue.at(static_cast<std::size_t>(i)));
    _cardsLevels[catalogue[static_cast<std::size_t>(i)].Id] = 1;
  }
}

void EnemyArmy::DrawDeck(int rating) {
  const MainSettings& settings = *MainSettings::Instance;
  std::vector<int> candidates;
  for (const MainSettings::Arena& arena : settings.arenas) {
    // With rating 500 the reach is 600, so an arena starting at 600 still gives its cards and one
    // starting at 601 does not.
    if (static_cast<float>(rating) * ARENA_REACH >= static_cast<float>(arena.startRating)) {
      candidates.insert(candidates.end(), arena.cardsId.begin(), arena.cardsId.end());
    }
  }
  // Selection sampling: every set of four candidates is equally likely, and the deck keeps their order.
  const int count = static_cast<int>(candidates.size());
  int needed = DECK_SIZE;
  for (int i = 0; i < count && needed > 0; ++i) {
    // The chance is the cards still needed over the candidates still left. With six candidates the
    // first is taken at 4/6, then the second at 3/5, or at 4/5 if the first was passed over. Once
    // as many are needed as are left the ratio is 1 and the rest are all taken; fewer than four
    // candidates give a shorter deck.
    if (Engine::Random::value() <= static_cast<float>(needed) / static_cast<float>(count - i)) {
      const int cardId = candidates[static_cast<std::size_t>(i)];
      _cardsLevels[cardId] = MainSettings::GetEnemyLevel();
      // Card ids count from 1 and the catalogue from 0, so id 1 is the first card.
      myCards.push_back(&settings.cards.at(static_cast<std::size_t>(cardId - 1)));
      needed -= 1;
    }
  }
}

// Throws for a card whose level was not stored when the deck was built.
int EnemyArmy::GetCardLevel(const Card& card) { return _cardsLevels.at(card.Id); }

void EnemyArmy::InitializeTower() {
  const int level = MainSettings::GetEnemyLevel();
  tower->SetMaxHealth(MainSettings::ValueInLevel(MainSettings::TOWER_MAX_HEALTH, level), true);
  cannonDamage = MainSettings::ValueInLevel(MainSettings::TOWER_CANNON_DAMAGE, level);
  maxUnitCount = 2 * level + 18;
  if (IsTutorial()) {
    ShowOnScreen([level](Levels::BattleScreen& hud) { hud.SetEnemyUserInfo(TUTORIAL_BOT_NAME, level); });
    return;
  }
  // Level 1 gives 0.70 and level 6 gives 0.45; from level 7 on, and in the tutorials, which have
  // returned above, the existing value stays.
  if (level <= WEAK_BOT_LEVEL) _manaGainTime = 0.75f - 0.05f * static_cast<float>(level);
  const std::vector<std::string>& names = MainSettings::Instance->botNames;
  const std::string& name = names.at(static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(names.size()))));
  ShowOnScreen([&](Levels::BattleScreen& hud) { hud.SetEnemyUserInfo(name, level); });
}

}  // namespace Valdrenn::Gameplay::Towers
