#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/look/Palette.h"
#include "game/units/fighters/SideMark.h"

namespace Valdrenn::Gameplay {

// The small bar over a fighter or a tower: hidden at full health and once dead, otherwise the remaining share in
// the side's colour, flashing near-white for 0.1 s on a hit. It sits on an object that stays shown (the bar's
// canvas), above the slider it shows and hides, so hiding the slider never cuts a flash short.
class HealthBar final : public Engine::Behaviour {
 public:
  // Set by the template / scene builder.
  Engine::Ref<Engine::Slider> _slider;  // value 0 to 1; its scene object is shown and hidden
  Engine::Ref<Engine::Image> _fill;     // the slider's fill, recoloured

  void SetHealthBarColor(bool isEnemy);
  void UpdateHealthBar(int currentHealth, int maxHealth);

  Engine::Color myColor() const { return _myColor; }

 protected:
  void Awake() override;
  // A flash cut off by hiding the bar's owner (a fighter going into its tower) leaves the side's colour.
  void OnDisable() override;
  // The bar reads from the left whichever way its owner faces.
  void LateUpdate() override;

 private:
  static constexpr Engine::Color FLASH_COLOR = Palette::HEALTH_FLASH;
  static constexpr float FLASH_SECONDS = 0.1f;

  Engine::Routine Highlightning();

  // The sides' colours (a light blue and a dark red that stay apart in greyscale).
  Engine::Color _redColor = Units::SideMark::BOT_COLOR;
  Engine::Color _blueColor = Units::SideMark::PLAYER_COLOR;
  Engine::Color _myColor = Engine::Color::clear();
  bool _isHiglightning = false;
};

}  // namespace Valdrenn::Gameplay
