#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/TrophyStageUi.h"

namespace Valdrenn::Menu {

// The trophy road: a scrolling row of stages, one per prize of the game tables, built once per menu scene when
// the popup is first shown, with the player's position brought into view. Its stages follow the profile.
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
  // Draws every stage for the player's rating and claimed prizes.
  void DrawStages();
};

}  // namespace Valdrenn::Menu
