#pragma once
#include <array>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Army.h"
#include "game/battle/BattleScreen.h"
#include "game/core/Card.h"
#include "game/hud/HeroCardUI.h"
#include "game/look/Palette.h"

namespace Valdrenn {
class Panel;
}  // namespace Valdrenn

namespace Valdrenn::Levels {

// The battle screen's overlay: clock, mana, army counter, name plates, card slots, mode buttons and result
// panels. It keeps no battle state: the armies and the match controller push every change, and the clock is
// sampled from the match controller once a second.
class LevelUI : public Engine::Behaviour, public BattleScreen {
 public:
  static inline LevelUI* Instance = nullptr;

  // Set by the template / scene builder.
  // Sounds
  std::array<Engine::AudioClip, 2> _timerTickTock;
  Engine::AudioClip _highlightSound;
  Engine::AudioClip _buttonClickSound1;
  Engine::AudioClip _buttonClickSound2;
  // Extra Time
  Engine::Ref<Engine::GameObject> _extraTimeText;
  Engine::Ref<Engine::GameObject> _arrowUp;
  Engine::Ref<Engine::GameObject> _arrowDown;
  // UsersInfo
  Engine::Ref<Engine::Text> _playerUserName;
  Engine::Ref<Engine::Text> _enemyUserName;
  Engine::Ref<Engine::Text> _playerLevel;
  Engine::Ref<Engine::Text> _enemyLevel;
  // Popups
  Engine::Ref<Panel> _losePopup;
  Engine::Ref<Panel> _completePopup;
  Engine::Ref<Engine::Text> _rewardGoldText;
  Engine::Ref<Engine::Text> _rewardExperienceText;
  Engine::Ref<Engine::Text> _rewardRatingText;       // the trophies won
  Engine::Ref<Engine::Text> _completeNewRatingText;  // the rating they lead to
  Engine::Ref<Engine::Text> _loseRatingText;         // the trophies lost
  Engine::Ref<Engine::Text> _loseNewRatingText;      // the rating left
  // Bars
  Engine::Ref<Engine::Text> _manaText;
  Engine::Ref<Engine::Image> _manaBar;
  Engine::Ref<Engine::Text> _armyCountText;
  Engine::Ref<Engine::Image> _armyCounter;
  Engine::Ref<Engine::Text> _timerText;
  // Both towers' health by the name plates: a bar filled by the share left and the figure, player's first.
  std::array<Engine::Ref<Engine::Image>, 2> _towerHealthBars;
  std::array<Engine::Ref<Engine::Text>, 2> _towerHealthTexts;

  bool isHighlited = false;  // a red flash runs; clearing it stops that flash at its next step

  // Set by the template / scene builder.
  // Heroes
  std::array<Engine::Ref<Menu::HeroCardUI>, 4> _heroCardUIs;
  // Modes: the images of the Tower, Defense and Attack buttons, in this order.
  std::array<Engine::Ref<Engine::Image>, 3> _modeImages;

  void UpdateModeImages(Gameplay::Towers::Army::Mode currentMode) override;
  void UpdateMana(int mana) override;
  void UpdateArmyCount(int currentArmyCount, int maxArmyCount) override;
  void UpdateHeroCooldown(const Card* card, float fillAmount) override;
  void UpdateHeroCounter(const Card* card, int count) override;
  void HighlightArmyCounter() override;
  void HighlightManaBar() override;
  void SetPlayerUserInfo(const std::string& name, int level) override;
  void SetEnemyUserInfo(const std::string& name, int level) override;
  void UpdateTowerHealth(bool isEnemy, int health, int maxHealth) override;
  void ShowCompletePanel(int reward, int experience, int ratingGain, int newRating) override;
  void ShowLosePanel(int ratingLoss, int newRating) override;
  void PlayButtonClickSound();
  void PlayButtonClickSound2();
  void ActiveManaArrowDown(bool isActive);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Routine Timer();
  Engine::Routine HighlightRed(Engine::Image* img);
  void ShowClock();
  // The clock as the battle ended, without its tick: time stands still from then on, and the clock's own
  // once-a-second look may be up to a second old.
  void ShowFinalClock();
  void StartHighlight(Engine::Image* img);
  // Every slot whose deck card has the card's Id.
  template <class F>
  void ForSlotsOf(const Card* card, F&& apply);

  // The current mode's button is lit in gold: a grey tint read as a button that cannot be pressed.
  Engine::Color _activeButton = Palette::MODE_ACTIVE;
  Engine::Color _deactiveButton = Palette::MODE_INACTIVE;
  Engine::RoutineHandle _highlight;  // the red flash started last
  Engine::Ref<Engine::Image> _highlighted;  // the bar it runs on
};

}  // namespace Valdrenn::Levels
