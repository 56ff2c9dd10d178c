#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/TrophyStageUi.h"

namespace Valdrenn::Menu {

// The trophy road: a scrolling row of stages, one per prize of the game tables, built once per menu scene when
// the popup is first shown, with the player's position brought into view. Its stages follow the profile. At the
// tutorial's chest step it is the new player's one way on: a pointer on the first open stage's claim and no way
// out of the road while a prize waits.
class TrophyRoadUI : public Engine::Behaviour {
 public:
  static inline TrophyRoadUI* Instance = nullptr;
  ~TrophyRoadUI() override;

  static constexpr float STAGE_WIDTH = 602;
  static constexpr float CONTENT_MARGIN = 720;
  static constexpr float SCROLL_OFFSET = 480;

  // Set by the template / scene builder.
  std::vector<Engine::Ref<TrophyStageUi>> _trophyStageUis;
  Engine::Ref<Engine::Text> _ratingText;
  Engine::Ref<Engine::RectTransform> _contentPrizesTransform;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Draws every stage for the player's rating and claimed prizes, and the tutorial's pointer.
  void DrawStages();
  // The top bar for the road: only its close buttons, none while the tutorial waits for the claim.
  void ShowTopBar();
  // The stage the tutorial waits to see claimed: the first open one at the chest step; null otherwise.
  TrophyStageUi* GuidedStage() const;
};

}  // namespace Valdrenn::Menu
