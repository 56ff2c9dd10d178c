#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/look/Palette.h"
#include "game/menu/CardUI.h"
#include "game/menu/TapPointer.h"
#include "game/scenes/UiLayout.h"

namespace Valdrenn::Scenes {

// The menu's colours by the names its screens use, each one of the palette's.
namespace MenuColors {
constexpr Engine::Color BACKDROP = Palette::MENU_BACKDROP;
constexpr Engine::Color PANEL = Palette::MENU_PANEL;
constexpr Engine::Color PLATE = Palette::MENU_PLATE;
constexpr Engine::Color DIM = Palette::DIMMER;
constexpr Engine::Color BATTLE = Palette::BATTLE_BUTTON;
using Palette::ACTION;
using Palette::BADGE;
using Palette::CLOSE;
using Palette::EXPERIENCE;
using Palette::GEM;
using Palette::GOLD;
using Palette::INK;
using Palette::MUTED;
using Palette::TROPHY;
using Palette::WARNING;
}  // namespace MenuColors

// The menu's top bar, across the top of the screen.
constexpr float TOP_BAR_HEIGHT = 124;
// A square button with a glyph at a corner of the screen: the gear, a close cross, the chest opening's skip.
constexpr Engine::Vector2 CORNER_BUTTON{96, 96};

// A card tile's height for its width: room for the picture and the card's name under it.
constexpr float CARD_TILE_ASPECT = 1.4f;

// A card tile of `size` at `position` from `anchor` of `parent`: the rarity frame with the card's picture and its
// name, the level badge, the copies bar with its count, the not-owned band (its reason, a trophy beside a rating)
// and the padlock. The tile's object carries the CardUI and a button.
Menu::CardUI& BuildCardTile(Engine::RectTransform& parent, std::string name, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size);

// A popup over the whole of `parent`: a dimmer that keeps the pointer from what lies beneath and a panel of
// `size` in the middle with a title. Hidden when built.
struct Popup {
  Engine::GameObject* screen;
  Engine::RectTransform* box;
};
Popup BuildPopup(Engine::RectTransform& parent, std::string name, std::string title, Engine::Vector2 size);
// A close button at the panel's top-right corner, also pressed by Escape, that hides the popup.
Engine::Button& AddCloseButton(const Popup& popup);

// A bar of `size` at `position` from `anchor`, filled from the left in `fill`.
Engine::Slider& BuildBar(Engine::RectTransform& parent, std::string name, Engine::Vector2 anchor,
                         Engine::Vector2 position, Engine::Vector2 size, Engine::Color fill);

// A red dot at the top-right corner of `parent` with a number in it; hidden when built.
Engine::Text& BuildBadge(Engine::RectTransform& parent, std::string name);

// The arrow that shows a new player where to tap, `position` from `anchor` of `parent`, pointing down; hidden
// when built.
Menu::TapPointer& BuildTapPointer(Engine::RectTransform& parent, std::string name, Engine::Vector2 anchor,
                                  Engine::Vector2 position, float width = 90);

// A button bound to a key too.
Engine::Button& KeyedButton(Engine::RectTransform& rect, std::string label, Engine::Color color, std::string key,
                            Engine::Color labelColor = Engine::Color::white());

}  // namespace Valdrenn::Scenes
