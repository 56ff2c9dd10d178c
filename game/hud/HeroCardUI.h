#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Valdrenn::Menu {

// The widgets of one card slot on the battle screen; the HUD fills them, this holds nothing else.
class HeroCardUI : public Engine::Component {
 public:
  // Set by the template / scene builder.
  Engine::Ref<Engine::Image> frame;           // its sprite shows the card's rarity
  Engine::Ref<Engine::Image> icon;            // the card's picture
  Engine::Ref<Engine::Text> title;            // the card's name under the picture; may be absent
  Engine::Ref<Engine::Image> cooldownCircle;  // radial fill: 0 none, 1 full
  Engine::Ref<Engine::Text> manaCost;
  Engine::Ref<Engine::Text> counter;             // queued units of the card; empty when none
  Engine::Ref<Engine::GameObject> cancelButton;  // shown only while some are queued
};

}  // namespace Valdrenn::Menu
