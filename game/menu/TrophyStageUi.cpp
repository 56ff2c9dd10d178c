/*
 * Shows one prize of the road from the player's rating and the saved claimed marks, and pays out
 * its chest on a click. Draw settles the state and keeps the index and chest type, which Claim
 * uses when the button calls it later. Claim reads the marks afresh, then updates the stage's own
 * icons without a redraw.
 */
#include "game/menu/TrophyStageUi.h"

#include <string>

#include "engine/log/Log.h"
#include "game/menu/Menu.h"
#include "game/profile/ProfileChange.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Menu {

// The two early returns leave only previous <= current < prize, so the divisor is above 0 even
// when both ratings are equal. With previous 100, prize 300 and current 150 the result is 50 / 200
// = 0.25.
float TrophyStageUi::Progress(int current, int previous, int prize) {
  if (current >= prize) return 1;
  if (current < previous) return 0;
  return static_cast<float>(current - previous) / static_cast<float>(prize - previous);
}

void TrophyStageUi::Draw(const MainSettings::Prize& prize, int currentRating, int previousPrizeRating,
                         int prizeIndex) {
  _prizeIndex = prizeIndex;
  _chestType = prize.type;
  _ratingText->text = std::to_string(prize.rating);
  // Without this, a second Draw of an open stage would add Claim to the button twice.
  _prizeButton->onClick.RemoveAllListeners();
  const float progress = Progress(currentRating, previousPrizeRating, prize.rating);

  const MainSettings::Chest* chest = MainSettings::Instance->FindChest(prize.type);
  if (chest) {
    _prizeImage->sprite = chest->sprite;
    _prizeName->text = std::string(ChestTypeName(chest->type)) + " Chest";
  } else {
    Engine::Log::Error("Trophy road: prize " + std::to_string(prizeIndex) + " names chest type " +
                       std::to_string(static_cast<int>(prize.type)) + ", which the tables lack; it stays locked");
  }

  const std::vector<bool>& claimed = SaveSystem::GetPrizes();
  // The claimed mark is tested before the rating, so a claimed prize stays claimed if the rating
  // later falls below it.
  if (prizeIndex >= 0 && static_cast<std::size_t>(prizeIndex) < claimed.size() &&
      claimed[static_cast<std::size_t>(prizeIndex)]) {
    _state = State::Claimed;
    _trophySlider->SetValue(progress);
  } else if (currentRating < prize.rating || !chest) {
    _state = State::Locked;
    _trophySlider->SetValue(progress);
    _prizeButton->interactable = false;
  } else {
    _state = State::Open;
    _trophySlider->SetValue(1);
    _prizeButton->onClick.AddListener([this] { Claim(); }, Guard());
    _prizeButton->interactable = true;
  }
  _gotPrizeIcon->SetActive(_state == State::Claimed);
  _openImage->SetActive(_state == State::Open);
  if (_lockIcon) _lockIcon->SetActive(_state == State::Locked);
}

void TrophyStageUi::Claim() {
  const std::vector<bool>& claimed = SaveSystem::GetPrizes();
  // Draw can open a stage whose index lies past the end of the claimed list, so the index is
  // checked here before anything is paid.
  if (_prizeIndex < 0 || static_cast<std::size_t>(_prizeIndex) >= claimed.size() ||
      claimed[static_cast<std::size_t>(_prizeIndex)]) {
    Engine::Log::Error("Trophy road: prize " + std::to_string(_prizeIndex) + " cannot be claimed");
    return;
  }
  {
    const ProfileChange claim;  // the contents and the claimed mark land together, so no prize pays twice
    Menu::Instance->OpenChest(_chestType);
    SaveSystem::OpenChest(_prizeIndex);
  }
  _state = State::Claimed;
  _gotPrizeIcon->SetActive(true);
  _prizeButton->onClick.RemoveAllListeners();
  _openImage->SetActive(false);
}

}  // namespace Valdrenn::Menu
