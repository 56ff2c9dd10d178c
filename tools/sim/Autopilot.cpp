#include "tools/sim/Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/LevelManager.h"
#include "game/battle/PlayerArmy.h"
#include "game/units/ManaBubble.h"

namespace Valdrenn::Sim {

namespace {

using Gameplay::Towers::Army;
using Gameplay::Towers::EnemyArmy;
using Gameplay::Towers::PlayerArmy;

constexpr int TAP_FINGER = 0;
constexpr int FIRST_MODE_BUTTON = 4;  // then Tower, Defense, Attack in the match controller's button list
constexpr float ATTACK_POWER = 1.0f;  // the least power in the field worth an attack
constexpr float ATTACK_EDGE = 1.2f;   // how much stronger than the bot's field the player's must be
constexpr int LAST_MINUTE = 60;       // in the last minute of extra time everything goes forward

bool InView(Engine::Vector3 screen) {
  return screen.x >= 0 && screen.y >= 0 && screen.x <= static_cast<float>(Engine::Screen::width()) &&
         screen.y <= static_cast<float>(Engine::Screen::height());
}

}  // namespace

void Autopilot::Act() {
  if (_touching) {
    Engine::Input::ReleaseTouch(TAP_FINGER, _tapAt);
    _touching = false;
  }
  if (Engine::Time::time() < _nextDecision) return;
  _nextDecision = Engine::Time::time() + DECISION_INTERVAL;
  TapBubbleInView();
  Hire();
  ChooseMode();
}

bool Autopilot::Press(Engine::Button* button) {
  if (!button || !button->gameObject().activeInHierarchy() || !button->interactable) return false;
  button->Click();
  return true;
}

void Autopilot::TapBubbleInView() {
  const Engine::Camera* camera = Engine::Camera::main();
  if (!camera) return;
  for (const Gameplay::ManaBubble* bubble : Engine::World::Current().FindObjectsOfType<Gameplay::ManaBubble>()) {
    if (bubble->isPickUped()) continue;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(bubble->transform().position());
    if (!InView(screen)) continue;
    _tapAt = {screen.x, screen.y};
    Engine::Input::PressTouch(TAP_FINGER, _tapAt);
    _touching = true;
    return;
  }
}

void Autopilot::Hire() {
  const PlayerArmy& army = *PlayerArmy::Instance;
  const int deckSize = static_cast<int>(army.myCards.size());
  // Goes round the deck; waits for the mana of the next card, skips a card that does not fit into the places.
  for (int tries = 0; tries < deckSize; ++tries) {
    const Card& card = *army.myCards[static_cast<std::size_t>(_nextSlot)];
    if (army.CurrentUnitCount() + card.stats.sizeInArmy > army.maxUnitCount) {
      _nextSlot = (_nextSlot + 1) % deckSize;
      continue;
    }
    if (army.ManaCount() < card.stats.manaCost) return;
    if (Press(Levels::LevelManager::Instance->_buttons.at(static_cast<std::size_t>(_nextSlot)).Get())) {
      _nextSlot = (_nextSlot + 1) % deckSize;
    }
    return;
  }
}

void Autopilot::ChooseMode() {
  const PlayerArmy& army = *PlayerArmy::Instance;
  const EnemyArmy& bot = *EnemyArmy::Instance;
  const Levels::LevelManager& match = *Levels::LevelManager::Instance;
  const float power = army.PowerCoefficient();
  Army::Mode mode = Army::Mode::Defense;
  if ((power >= ATTACK_POWER && power >= ATTACK_EDGE * bot.PowerCoefficient()) ||
      (match.isExtraTime() && match.timer() <= LAST_MINUTE && power > 0)) {
    mode = Army::Mode::Attack;
  } else if (power <= 0 && bot.CurrentMode() == Army::Mode::Attack && bot.PowerCoefficient() > 0) {
    mode = Army::Mode::Tower;  // nobody to defend with: the cannon does it
  }
  if (mode != army.CurrentMode()) {
    Press(match._buttons.at(static_cast<std::size_t>(FIRST_MODE_BUTTON + static_cast<int>(mode))).Get());
  }
}

}  // namespace Valdrenn::Sim
