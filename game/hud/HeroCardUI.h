#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Valdrenn::Menu {

// The widgets of one card slot on the battle screen; the HUD fills them, this holds nothing else.
class HeroCardUI : public Engine::Component {
 public:
  // Set by the template / scene builder.
  Engine::Image* frame = nullptr;           // its sprite shows the card's rarity
  Engine::Image* icon = nullptr;            // the card's picture
  Engine::Text* title = nullptr;            // the card's name under the picture; may be absent
  Engine::Image* cooldownCircle = nullptr;  // radial fill: 0 none, 1 full
  Engine::Text* manaCost = nullptr;
  Engine::Text* counter = nullptr;              // queued units of the card; empty when none
  Engine::GameObject* cancelButton = nullptr;  // shown only while some are queued
};

}  // namespace Valdrenn::Menu
