#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/MainSettings.h"

namespace Valdrenn::Menu {

// One stage of the trophy road: the rating it needs, its chest, the progress from the previous stage, and its
// button, which claims the prize once the rating is reached.
class TrophyStageUi : public Engine::Behaviour {
 public:
  enum class State { Locked, Open, Claimed };

  // Set by the template / scene builder.
  Engine::Ref<Engine::Slider> _trophySlider;
  Engine::Ref<Engine::Text> _ratingText;
  Engine::Ref<Engine::Button> _prizeButton;
  Engine::Ref<Engine::Image> _prizeImage;
  Engine::Ref<Engine::Text> _prizeName;
  Engine::Ref<Engine::GameObject> _gotPrizeIcon;
  Engine::Ref<Engine::GameObject> _openImage;
  Engine::Ref<Engine::GameObject> _lockIcon;  // shown while locked, so the states differ by more than colour
  Engine::Ref<Engine::GameObject> _claimPointer;  // points a new player at the claim; hidden unless the road says

  // Draws prize `prizeIndex` for a player of `currentRating`; the bar runs from `previousPrizeRating`.
  void Draw(const MainSettings::Prize& prize, int currentRating, int previousPrizeRating, int prizeIndex);
  State state() const { return _state; }

  // How far a player of `current` has come from `previous` towards `prize`, 0 to 1.
  static float Progress(int current, int previous, int prize);

 private:
  void Claim();

  int _prizeIndex = 0;
  MainSettings::ChestType _chestType = MainSettings::ChestType::Bronze;
  State _state = State::Locked;
};

}  // namespace Valdrenn::Menu
