/*
 * Thin helpers that create a UI object or add one component to it and return a reference, so that
 * calls can be nested. Place and FullScreen make the rects, Paint and Write put an image or a text
 * on a rect, and Caption and LabelledButton are composed of these.
 */
#include "game/scenes/UiLayout.h"

#include "engine/core/GameObject.h"

namespace Valdrenn::Scenes {

Engine::RectTransform& Place(Engine::RectTransform& parent, std::string name, Engine::Vector2 anchor,
                             Engine::Vector2 position, Engine::Vector2 size) {
  Engine::RectTransform& rect = Engine::CreateUiObject(std::move(name), parent);
  // Equal anchors make sizeDelta the plain size, and the matching pivot makes offsets count from
  // the same edge: TOP with {0, -50} puts the top edge 50 units below the parent's.
  rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

Engine::RectTransform& FullScreen(Engine::RectTransform& parent, std::string name) {
  Engine::RectTransform& rect = Engine::CreateUiObject(std::move(name), parent);
  rect.Stretch();
  return rect;
}

Engine::Image& Paint(Engine::RectTransform& rect, Engine::Color color, std::string sprite) {
  auto& image = rect.gameObject().AddComponent<Engine::Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  return image;
}

Engine::Text& Write(Engine::RectTransform& rect, std::string text, int fontSize, Engine::Color color,
                    Engine::HorizontalAlignment horizontal) {
  auto& label = rect.gameObject().AddComponent<Engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = {horizontal, Engine::VerticalAlignment::Middle};
  return label;
}

Engine::Text& Caption(Engine::RectTransform& parent, std::string text, int fontSize, Engine::Color color) {
  // The text goes on a child, so a parent that already has an image from Paint keeps the two
  // components on separate objects.
  return Write(FullScreen(parent, "Label"), std::move(text), fontSize, color);
}

Engine::Button& LabelledButton(Engine::RectTransform& rect, std::string label, Engine::Color color,
                               Engine::Color labelColor) {
  Paint(rect, color);
  Caption(rect, std::move(label), 44, labelColor);
  return rect.gameObject().AddComponent<Engine::Button>();
}

}  // namespace Valdrenn::Scenes
