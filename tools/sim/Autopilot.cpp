#include "tools/sim/Autopilot.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/battle/BotRules.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/LevelManager.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/hud/MovableCamera.h"
#include "game/units/lane/ManaBubble.h"

namespace Valdrenn::Sim {

namespace {

using Gameplay::Towers::Army;
using Gameplay::Towers::EnemyArmy;
using Gameplay::Towers::PlayerArmy;

constexpr int FIRST_MODE_BUTTON = 4;  // then Tower, Defense, Attack in the match controller's button list
constexpr float ATTACK_EDGE = 1.3f;   // how much stronger than the bot's field a gathered army must be to attack
constexpr float HOLD_EDGE = 0.5f;     // an attack goes on while the army is at least this strong against the field
constexpr float PUSH_SHARE = 0.75f;   // of the army's places in use before it attacks: a push, not a trickle
constexpr float TOWER_EDGE = 2;       // how much stronger an attack in the own half must be to withdraw
constexpr float WEAK_TOWER = 0.25f;   // a share of the bot tower's health worth going for at even odds
constexpr int LAST_MINUTE = 60;       // seconds of extra time in which the clock decides

bool InView(Engine::Vector3 screen) {
  return screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(Engine::Screen::width()) &&
         screen.y <= static_cast<float>(Engine::Screen::height());
}

bool FitsPlaces(const Army& army, const Card& card) {
  return army.CurrentUnitCount() + card.stats.sizeInArmy <= army.maxUnitCount;
}

// No deck card fits into the free places.
bool ArmyFull(const Army& army) {
  for (const Card* card : army.myCards) {
    if (FitsPlaces(army, *card)) return false;
  }
  return true;
}

// The mode a good player would be in now.
Army::Mode ModeFor(const BattleSight& sight) {
  const PlayerArmy& army = *PlayerArmy::Instance;
  const EnemyArmy& bot = *EnemyArmy::Instance;
  const Levels::LevelManager& match = *Levels::LevelManager::Instance;
  const float own = sight.own.total;
  const Army::Mode current = army.CurrentMode();
  // Under a stronger attack the army waits inside, whole, while the cannon fights; it comes out once the attack is
  // no longer the stronger.
  if (sight.botInOwnHalf > (current == Army::Mode::Tower ? 1 : TOWER_EDGE) * own) return Army::Mode::Tower;
  if (own <= 0) return Army::Mode::Defense;
  // In the last minute the clock decides: go for the tower when behind, hold when not.
  if (match.isExtraTime() && match.timer() <= LAST_MINUTE) {
    return army.tower->CurrentHealth() < bot.tower->CurrentHealth() ? Army::Mode::Attack : Army::Mode::Defense;
  }
  const bool gathered =
      static_cast<float>(army.CurrentUnitCount()) >= PUSH_SHARE * static_cast<float>(army.maxUnitCount);
  // A full army gains nothing by waiting: its mana can only replace losses, so it goes forward.
  const bool attack = ArmyFull(army) || (gathered && own >= ATTACK_EDGE * sight.bot.total) ||
                      (current == Army::Mode::Attack && own >= HOLD_EDGE * sight.bot.total) ||
                      (HealthShare(*bot.tower) <= WEAK_TOWER && own >= sight.bot.total);
  return attack ? Army::Mode::Attack : Army::Mode::Defense;
}

}  // namespace

void Autopilot::Act() {
  _finger.Step();
  if (Engine::Time::time() < _nextDecision) return;
  _nextDecision = Engine::Time::time() + DECISION_INTERVAL;
  LookForBubbles();
  const BattleSight sight = BattleSight::Look(*PlayerArmy::Instance, *EnemyArmy::Instance);
  if (sight.bot.total > 0) _botShown = sight.bot;
  Hire(sight);
  ChooseMode(sight);
}

bool Autopilot::Press(Engine::Button* button) {
  if (!button || !button->gameObject().activeInHierarchy() || !button->interactable) return false;
  button->Click();
  return true;
}

void Autopilot::LookForBubbles() {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera || _finger.busy()) return;
  std::optional<Engine::Vector3> outOfView;
  for (const Gameplay::ManaBubble* bubble : Engine::World::Current().FindObjectsOfType<Gameplay::ManaBubble>()) {
    if (bubble->isPickUped()) continue;
    const Engine::Vector3 at = bubble->transform().position();
    const Engine::Vector3 screen = camera->WorldToScreenPoint(at);
    if (InView(screen)) {
      _finger.Tap(screen.xy());
      return;
    }
    outOfView = at;
  }
  if (!outOfView) return;
  // The view follows a swipe the other way, MovableCamera::DRAG_FACTOR times as far.
  const Engine::Vector3 view = camera->transform().position();
  const Engine::Vector3 centre = camera->WorldToScreenPoint(view);
  const Engine::Vector3 finger = camera->WorldToScreenPoint(
      {view.x - (outOfView->x - view.x) / MovableCamera::DRAG_FACTOR, view.y, view.z});
  _finger.Swipe(centre.xy(), finger.xy());
}

int Autopilot::CardToHire(const BattleSight& sight) {
  const PlayerArmy& army = *PlayerArmy::Instance;
  const int deckSize = static_cast<int>(army.myCards.size());
  if (deckSize == 0) return -1;
  const auto typeOf = [&army](int slot) { return army.myCards[static_cast<std::size_t>(slot)]->stats.type; };
  // The counter-pick the own army answers least: the bot's worth of the countered type over the own worth of the
  // counter cards' types.
  std::vector<int> wanted;
  float mostNeeded = 0;
  for (const Gameplay::Towers::BotRules::CounterRow& row : Gameplay::Towers::BotRules::COUNTER_TABLE) {
    const float against = _botShown.of(row.against);
    if (against <= 0) continue;
    std::vector<int> counters = Gameplay::Towers::BotRules::CounterCards(army.myCards, row.preferred, row.second);
    std::set<UnitStats::Type> types;
    for (const int slot : counters) types.insert(typeOf(slot));
    float answered = 0;
    for (const UnitStats::Type type : types) answered += sight.own.of(type);
    if (counters.empty() || (!wanted.empty() && against - answered <= mostNeeded)) continue;
    mostNeeded = against - answered;
    wanted = std::move(counters);
  }
  // Of the counters, the type the army holds least of first.
  std::ranges::stable_sort(wanted, {}, [&](int slot) { return sight.own.of(typeOf(slot)); });
  // Before the bot has shown a counterable fighter: round the deck.
  if (wanted.empty()) wanted.push_back(_nextSlot % deckSize);
  for (const int slot : wanted) {
    if (FitsPlaces(army, *army.myCards[static_cast<std::size_t>(slot)])) return slot;
  }
  for (int slot = 0; slot < deckSize; ++slot) {
    if (FitsPlaces(army, *army.myCards[static_cast<std::size_t>(slot)])) return slot;
  }
  return -1;
}

void Autopilot::Hire(const BattleSight& sight) {
  const PlayerArmy& army = *PlayerArmy::Instance;
  const int slot = CardToHire(sight);
  // Waits for the mana of the card it wants rather than buying a cheaper one.
  if (slot < 0 || army.ManaCount() < army.myCards[static_cast<std::size_t>(slot)]->stats.manaCost) return;
  if (Press(Levels::LevelManager::Instance->_buttons.at(static_cast<std::size_t>(slot)).Get())) {
    _nextSlot = slot + 1;
  }
}

void Autopilot::ChooseMode(const BattleSight& sight) {
  const Army::Mode mode = ModeFor(sight);
  if (mode != PlayerArmy::Instance->CurrentMode()) {
    Press(Levels::LevelManager::Instance->_buttons.at(static_cast<std::size_t>(FIRST_MODE_BUTTON + static_cast<int>(mode))).Get());
  }
}

}  // namespace Valdrenn::Sim
