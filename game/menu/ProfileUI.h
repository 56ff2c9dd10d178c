#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Valdrenn::Menu {

// The player's profile: name and level, the rating and the best one reached, battles fought and won with the share
// won, and the cards found. Drawn each time it is shown and whenever the profile changes while it is.
class ProfileUI : public Engine::Behaviour {
 public:
  // Set by the template / scene builder.
  Engine::Ref<Engine::Text> nameText;
  Engine::Ref<Engine::Text> levelText;  // "Level 3"
  Engine::Ref<Engine::Text> ratingText;
  Engine::Ref<Engine::Text> bestRatingText;
  Engine::Ref<Engine::Text> battlesText;
  Engine::Ref<Engine::Text> winsText;
  Engine::Ref<Engine::Text> winShareText;  // "67%", or NO_SHARE_TEXT before the first battle
  Engine::Ref<Engine::Text> cardsText;     // "5 / 15"

  static constexpr const char* NO_SHARE_TEXT = "-";

 protected:
  void Awake() override;
  void OnEnable() override { Show(); }

 private:
  void Show();
};

}  // namespace Valdrenn::Menu
