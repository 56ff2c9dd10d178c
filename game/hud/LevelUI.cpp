/*
 * Turns what the battle reports into texts, fills and colours. Start fills the card slots once
 * from the player's deck, so PlayerArmy and MainSettings must be set up before it; later card
 * updates find their slots again through ForSlotsOf. Two coroutines run beside the pushed updates:
 * Timer samples the match clock, and HighlightRed flashes the bar StartHighlight was given. The
 * flag isHighlited and the handle _highlight let a new flash end the one before.
 */
#include "game/hud/LevelUI.h"

#include <algorithm>

#include "game/app/AudioSystem.h"
#include "game/app/Panel.h"
#include "game/battle/LevelManager.h"
#include "game/battle/PlayerArmy.h"
#include "game/core/MainSettings.h"

namespace Valdrenn::Levels {

namespace {

using Gameplay::Towers::PlayerArmy;

constexpr int TICK_TOCK_SECONDS = 30;  // the clock ticks through the last seconds of each period
constexpr float FLASH_ALPHA = Palette::HUD_BAR.a;  // a bar's red flash keeps the bar's see-through dark
constexpr float FLASH_TOP = 0.8f;

// "m:ss": whole minutes, then the seconds with two digits (125 is 2:05).
std::string ClockText(int seconds) {
  const int rest = seconds % 60;
  return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace

void LevelUI::Awake() { Instance = this; }

void LevelUI::OnDestroy() {
  // Only its own registration is cleared, so a newer overlay that has already taken Instance keeps
  // it.
  if (Instance == this) Instance = nullptr;
}

void LevelUI::Start() {
  StartCoroutine(Timer());
  const PlayerArmy& army = *PlayerArmy::Instance;
  UpdateMana(LevelManager::START_MANA_COUNT);
  UpdateArmyCount(0, army.maxUnitCount);
  for (std::size_t i = 0; i < _heroCardUIs.size(); ++i) {
    Menu::HeroCardUI& slot = *_heroCardUIs[i];
    // A deck of three cards hides the fourth slot.
    if (i >= army.myCards.size()) {
      slot.gameObject().SetActive(false);
      continue;
    }
    const Card& card = *army.myCards[i];
    slot.icon->sprite = card.icon;
    if (slot.title) slot.title->text = card.name;
    slot.manaCost->text = std::to_string(card.stats.manaCost);
    slot.counter->text.clear();
    slot.cooldownCircle->SetFillAmount(0);
    slot.cancelButton->SetActive(false);
    // Without a frame for the rarity, the slot keeps the sprite it was built with.
    if (const std::string* frame = MainSettings::Instance->CardFrame(card.rarity)) slot.frame->sprite = *frame;
  }
}

template <class F>
void LevelUI::ForSlotsOf(const Card* card, F&& apply) {
  const std::vector<const Card*>& deck = PlayerArmy::Instance->myCards;
  const std::size_t slots = std::min(deck.size(), _heroCardUIs.size());
  for (std::size_t i = 0; i < slots; ++i) {
    // Compared by Id, not by address, so another object for the same card still finds its slot. A
    // card outside the deck changes nothing.
    if (deck[i]->Id == card->Id) apply(*_heroCardUIs[i]);
  }
}

void LevelUI::UpdateModeImages(Gameplay::Towers::Army::Mode currentMode) {
  for (std::size_t i = 0; i < _modeImages.size(); ++i) {
    // The mode's number serves as the index, so the images must stand in the order of the Mode
    // values.
    _modeImages[i]->color = i == static_cast<std::size_t>(currentMode) ? _activeButton : _deactiveButton;
  }
}

void LevelUI::UpdateMana(int mana) { _manaText->text = std::to_string(mana); }

void LevelUI::UpdateArmyCount(int currentArmyCount, int maxArmyCount) {
  _armyCountText->text = std::to_string(currentArmyCount) + "/" + std::to_string(maxArmyCount);
}

void LevelUI::UpdateHeroCooldown(const Card* card, float fillAmount) {
  ForSlotsOf(card, [fillAmount](Menu::HeroCardUI& slot) { slot.cooldownCircle->SetFillAmount(fillAmount); });
}

void LevelUI::UpdateHeroCounter(const Card* card, int count) {
  const bool queued = count >= 1;
  ForSlotsOf(card, [queued, count](Menu::HeroCardUI& slot) {
    slot.cancelButton->SetActive(queued);
    slot.counter->text = queued ? std::to_string(count) : std::string();
    // This overwrites the fill UpdateHeroCooldown set: full while units are queued, none
    // otherwise. A caller that wants a partly run cooldown shown must report it after the count.
    slot.cooldownCircle->SetFillAmount(queued ? 1.0f : 0.0f);
  });
}

void LevelUI::HighlightArmyCounter() { StartHighlight(_armyCounter.Get()); }

void LevelUI::HighlightManaBar() { StartHighlight(_manaBar.Get()); }

void LevelUI::StartHighlight(Engine::Image* img) {
  AudioSystem::Instance->PlayEffect(_highlightSound);
  isHighlited = false;
  // The cleared flag stops the running flash at its next step; stopping it here as well keeps a flash that would
  // resume in the same frame as the new one from running on beside it.
  StopCoroutine(_highlight);
  // A flash called off on the other bar would leave it red: it ends where a finished flash ends.
  if (_highlighted && _highlighted != img) _highlighted->color = Palette::HUD_BAR;
  _highlighted = img;
  _highlight = StartCoroutine(HighlightRed(img));
}

Engine::Routine LevelUI::HighlightRed(Engine::Image* img) {
  // Longer than the 0.04 seconds between a flash's steps, so an older flash gets to see the
  // cleared flag before it is raised again for this one.
  co_await Engine::WaitForSeconds(0.05f);
  isHighlited = true;
  float red = 0.1f;
  // From a bar darker than FLASH_TOP, red goes 0.1, 0.22, 0.34 and so on to 0.82, which ends the
  // climb. By then the variable stands one step ahead at 0.94, so the fade starts at 0.84 and goes
  // down by 0.1 a step until the bar's red is 0.
  while (img->color.r < FLASH_TOP && isHighlited) {
    img->color = {red, 0, 0, FLASH_ALPHA};
    red += 0.12f;
    co_await Engine::WaitForSeconds(0.04f);
  }
  red -= 0.1f;
  while (img->color.r > 0 && isHighlited) {
    img->color = {std::max(red, 0.0f), 0, 0, FLASH_ALPHA};  // the last step would go below black
    red -= 0.1f;
    co_await Engine::WaitForSeconds(0.04f);
  }
}

void LevelUI::SetPlayerUserInfo(const std::string& name, int level) {
  _playerUserName->text = name;
  _playerLevel->text = std::to_string(level);
}

void LevelUI::SetEnemyUserInfo(const std::string& name, int level) {
  _enemyUserName->text = name;
  _enemyLevel->text = std::to_string(level);
}

void LevelUI::UpdateTowerHealth(bool isEnemy, int health, int maxHealth) {
  const std::size_t side = isEnemy ? 1 : 0;
  // Damage beyond the last point of health shows as 0, not as a negative figure.
  const int shown = std::max(health, 0);
  _towerHealthTexts[side]->text = std::to_string(shown);
  // 1500 of 3000 fills half the bar; a maximum of 0 gives an empty bar instead of a division by
  // zero.
  _towerHealthBars[side]->SetFillAmount(maxHealth > 0 ? static_cast<float>(shown) / static_cast<float>(maxHealth) : 0);
}

void LevelUI::ShowCompletePanel(int reward, int experience, int ratingGain, int newRating) {
  ShowFinalClock();
  _rewardGoldText->text = "+" + std::to_string(reward);
  _rewardExperienceText->text = "+" + std::to_string(experience);
  _rewardRatingText->text = "+" + std::to_string(ratingGain);
  _completeNewRatingText->text = std::to_string(newRating);
  _completePopup->PanelOn();
}

void LevelUI::ShowLosePanel(int ratingLoss, int newRating) {
  ShowFinalClock();
  _losePopup->PanelOn();
  // With its sign: a bare figure reads as a gain, or as the rating itself.
  _loseRatingText->text = ratingLoss > 0 ? "-" + std::to_string(ratingLoss) : "0";
  _loseNewRatingText->text = std::to_string(newRating);
}

void LevelUI::ShowFinalClock() { _timerText->text = ClockText(LevelManager::Instance->timer()); }

void LevelUI::PlayButtonClickSound() { AudioSystem::Instance->PlayEffect(_buttonClickSound1); }

void LevelUI::PlayButtonClickSound2() { AudioSystem::Instance->PlayEffect(_buttonClickSound2); }

void LevelUI::ActiveManaArrowDown(bool isActive) {
  // In extra time the arrow can no longer be switched on, but switching it off still works.
  if (isActive && LevelManager::Instance->isExtraTime()) return;
  _arrowDown->SetActive(isActive);
}

Engine::Routine LevelUI::Timer() {
  // The first reading waits a frame, so it comes after the rest of Start.
  co_await Engine::NextFrame();
  while (!LevelManager::Instance->isExtraTime()) {
    ShowClock();
    co_await Engine::WaitForSeconds(1);
  }
  // Extra time is noticed at the next reading, so the arrow and the label may appear up to a
  // second after it begins. They are switched on once, and the loop below only keeps the clock
  // going.
  _arrowUp->SetActive(true);
  _extraTimeText->SetActive(true);
  while (true) {
    ShowClock();
    co_await Engine::WaitForSeconds(1);
  }
}

void LevelUI::ShowClock() {
  const int seconds = LevelManager::Instance->timer();
  _timerText->text = ClockText(seconds);
  // The two clips alternate: 30 plays the first, 29 the second. The lower bound also keeps the
  // index valid, since the remainder of a negative odd number is -1.
  if (0 <= seconds && seconds <= TICK_TOCK_SECONDS)
    AudioSystem::Instance->PlayEffect(_timerTickTock[static_cast<std::size_t>(seconds % 2)]);
}

}  // namespace Valdrenn::Levels
