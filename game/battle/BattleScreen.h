#pragma once
#include <string>

#include "game/battle/Army.h"
#include "game/core/Card.h"

namespace Valdrenn::Levels {

// What the armies and the match controller show the player: every change of the battle that the screen draws.
// The battle screen implements it and the battle scene builder hands it to them, so the battle never reaches the
// screen's own type. A battle built without a screen shows nothing.
class BattleScreen {
 public:
  virtual void UpdateModeImages(Gameplay::Towers::Army::Mode currentMode) = 0;
  virtual void UpdateMana(int mana) = 0;
  virtual void UpdateArmyCount(int currentArmyCount, int maxArmyCount) = 0;
  // `fillAmount` is the part of the cooldown still to run.
  virtual void UpdateHeroCooldown(const Card* card, float fillAmount) = 0;
  virtual void UpdateHeroCounter(const Card* card, int count) = 0;
  virtual void HighlightArmyCounter() = 0;
  virtual void HighlightManaBar() = 0;
  virtual void SetPlayerUserInfo(const std::string& name, int level) = 0;
  virtual void SetEnemyUserInfo(const std::string& name, int level) = 0;
  // A tower's health as it now stands; a fallen tower shows 0.
  virtual void UpdateTowerHealth(bool isEnemy, int health, int maxHealth) = 0;
  // The gold, experience and rating the win pays, and the rating it leads to.
  virtual void ShowCompletePanel(int reward, int experience, int ratingGain, int newRating) = 0;
  // The rating the defeat costs, shown with its sign, and the rating left.
  virtual void ShowLosePanel(int ratingLoss, int newRating) = 0;

 protected:
  ~BattleScreen() = default;
};

}  // namespace Valdrenn::Levels
