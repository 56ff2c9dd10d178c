#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/render/KeyBinding.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {

// The control a key presses, as the front end finds it.
inline Engine::Button& ButtonOf(const std::string& key) {
  Engine::Button* button = Engine::KeyBinding::ButtonFor(key);
  if (!button) ADD_FAILURE() << "no button for " << key;
  return *button;
}

// The bot's side without decisions: it hires nothing and its army does nothing, while its tower stays in the battle.
inline void HoldStill(Gameplay::Towers::Army& bot) {
  bot.StopAllCoroutines();
  bot.SetEnabled(false);
}

inline Menu::HeroCardUI& Slot(BattleRun& run, int i) { return *run.Hud()._heroCardUIs.at(i); }

// A normal battle's player at level 1 holding `deck`, every card of it at level 1.
inline User PlayerWith(std::vector<int> deck, int rating = 0) {
  User user = BattleRun::Player(1, rating);
  for (int id : deck) user.cards.at(id - 1) = {1, 1};
  user.deck = std::move(deck);
  return user;
}

}  // namespace Valdrenn::Testing
