/*
 * Draws the trophy road from the prize tables and the player's rating. Awake trims the stages to
 * the data, draws them and scrolls to the player's progress; later profile changes redraw them.
 * GuidedStage decides both which claim pointer shows and whether the top bar may offer a way out.
 */
#include "game/menu/TrophyRoadUI.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "game/menu/Menu.h"
#include "game/menu/TopBarUi.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Menu {

TrophyRoadUI::~TrophyRoadUI() {
  if (Instance == this) Instance = nullptr;
}

void TrophyRoadUI::Awake() {
  Instance = this;
  const std::vector<MainSettings::Prize>& prizes = MainSettings::Instance->prizes;
  // A stage shows a prize of the tables and its claimed flag in the profile: never more stages than both hold.
  const std::size_t shown = std::min({_trophyStageUis.size(), prizes.size(), SaveSystem::GetPrizes().size()});
  if (shown < _trophyStageUis.size()) {
    Engine::Log::Error("Trophy road: " + std::to_string(_trophyStageUis.size()) + " stages for " +
                       std::to_string(prizes.size()) + " prizes and " +
                       std::to_string(SaveSystem::GetPrizes().size()) + " prize flags; the extra stages are hidden");
    // Hidden first, then dropped from the list, so later loops and the strip's width count only
    // stages with data. With 10 stages and 8 prizes and flags, stages 8 and 9 go.
    for (std::size_t i = shown; i < _trophyStageUis.size(); ++i) _trophyStageUis[i]->gameObject().SetActive(false);
    _trophyStageUis.resize(shown);
  }

  DrawStages();
  Menu::Instance->onProfileChanged.AddListener(
      [this] {
        DrawStages();
        if (gameObject().activeInHierarchy()) ShowTopBar();  // a claim ends the tutorial's hold on the road
      },
      Guard());

  _contentPrizesTransform->sizeDelta.x = static_cast<float>(_trophyStageUis.size()) * STAGE_WIDTH + CONTENT_MARGIN;
  const int rating = SaveSystem::Rating();
  // Counts prizes strictly below the rating: for prizes at 100, 200 and 300, a rating of 200
  // counts one, so the strip moves one stage width.
  const auto passed =
      std::count_if(prizes.begin(), prizes.end(), [rating](const auto& prize) { return prize.rating < rating; });
  _contentPrizesTransform->anchoredPosition.x = SCROLL_OFFSET - static_cast<float>(passed) * STAGE_WIDTH;
}

void TrophyRoadUI::DrawStages() {
  const std::vector<MainSettings::Prize>& prizes = MainSettings::Instance->prizes;
  const int rating = SaveSystem::Rating();
  _ratingText->text = std::to_string(rating);
  for (std::size_t i = 0; i < std::min(_trophyStageUis.size(), prizes.size()); ++i) {
    // Each stage also gets the rating of the prize before it: for prizes at 100 and 250 the second
    // gets 100, the first 0.
    const int previous = i == 0 ? 0 : prizes[i - 1].rating;
    _trophyStageUis[i]->Draw(prizes[i], rating, previous, static_cast<int>(i));
  }
  // Follows the drawing because GuidedStage goes by the stages' states. A null result turns every
  // pointer off.
  const TrophyStageUi* guided = GuidedStage();
  for (const Engine::Ref<TrophyStageUi>& stage : _trophyStageUis) {
    if (stage->_claimPointer) stage->_claimPointer->SetActive(stage.Get() == guided);
  }
}

// The first open stage during the ChestOpening step of the tutorial, otherwise null.
TrophyStageUi* TrophyRoadUI::GuidedStage() const {
  if (SaveSystem::tutorialStage() != SaveSystem::TutorialStage::ChestOpening) return nullptr;
  for (const Engine::Ref<TrophyStageUi>& stage : _trophyStageUis) {
    if (stage->state() == TrophyStageUi::State::Open) return stage.Get();
  }
  return nullptr;
}

void TrophyRoadUI::OnEnable() { ShowTopBar(); }

void TrophyRoadUI::ShowTopBar() {
  TopBarUi& bar = *Menu::Instance->topBarUi;
  bar.UpdateTopBar(false, false, true, &gameObject());
  // Must follow UpdateTopBar, which has just switched the close buttons on.
  if (GuidedStage()) bar.HideButtons();
}

}  // namespace Valdrenn::Menu
