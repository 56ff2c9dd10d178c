#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Valdrenn::Scenes {

// The small vocabulary the scene builders lay their screens out with, in 1920x1080 canvas units.
namespace Anchor {
constexpr Engine::Vector2 TOP_LEFT{0, 1}, TOP{0.5f, 1}, TOP_RIGHT{1, 1};
constexpr Engine::Vector2 LEFT{0, 0.5f}, CENTER{0.5f, 0.5f}, RIGHT{1, 0.5f};
constexpr Engine::Vector2 BOTTOM_LEFT{0, 0}, BOTTOM{0.5f, 0}, BOTTOM_RIGHT{1, 0};
}  // namespace Anchor

// The canvas every screen is laid out on.
constexpr Engine::Vector2 CANVAS{1920, 1080};

// A row of `count` cells of `cell` size, `gap` apart, as a deck's tiles or the battle's card slots stand.
struct RowLayout {
  int count;
  Engine::Vector2 cell;
  float gap;

  // From the first cell's left edge to the last one's right edge.
  constexpr float Width() const { return static_cast<float>(count) * cell.x + static_cast<float>(count - 1) * gap; }
  // The left edge of cell `i`, from the row's.
  constexpr float CellX(int i) const { return static_cast<float>(i) * (cell.x + gap); }
};

// A UI object whose pivot sits on its anchor, `position` away from that point of the parent.
Engine::RectTransform& Place(Engine::RectTransform& parent, std::string name, Engine::Vector2 anchor,
                             Engine::Vector2 position, Engine::Vector2 size);
// A UI object over the whole of `parent`.
Engine::RectTransform& FullScreen(Engine::RectTransform& parent, std::string name);
// Gives `rect` an image of `color` with `sprite` (a plain rectangle when empty).
Engine::Image& Paint(Engine::RectTransform& rect, Engine::Color color, std::string sprite = "rounded");
// A label filling `rect`, vertically centred.
Engine::Text& Write(Engine::RectTransform& rect, std::string text, int fontSize,
                    Engine::Color color = Engine::Color::white(),
                    Engine::HorizontalAlignment horizontal = Engine::HorizontalAlignment::Center);
// A centred label of its own over the whole of `parent`.
Engine::Text& Caption(Engine::RectTransform& parent, std::string text, int fontSize,
                      Engine::Color color = Engine::Color::white());
// Runs `action` on each click of `button` for as long as `owner` lives (wired like an editor's listener).
template <class Action>
void OnClick(Engine::Button& button, const Engine::Object& owner, Action action) {
  button.onClick.AddTemplateListener(std::move(action), owner.Guard());
}
// A button painted `color` with a centred label.
Engine::Button& LabelledButton(Engine::RectTransform& rect, std::string label, Engine::Color color,
                               Engine::Color labelColor = Engine::Color::white());

}  // namespace Valdrenn::Scenes
