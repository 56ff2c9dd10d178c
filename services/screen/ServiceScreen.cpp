/*
 * Builds the common parts of service screens: a canvas with a full-size backdrop, and the areas,
 * images and labels placed on it. Build comes first, since its backdrop is the parent the other
 * parts start from.
 */
#include "services/screen/ServiceScreen.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace Services::ServiceScreen {

Screen Build(const std::string& name, int sortingOrder, Engine::Color backdrop) {
  Engine::Canvas& canvas = Engine::CreateCanvas(name);
  canvas.sortingOrder = sortingOrder;
  // No scene change will remove the canvas, so whoever asked for the screen has to destroy it.
  Engine::DontDestroyOnLoad(canvas.gameObject());
  Engine::RectTransform& area = Engine::CreateUiObject("Backdrop", *canvas.GetComponent<Engine::RectTransform>());
  area.Stretch();
  AddImage(area, backdrop);
  // The result holds references only and must not be used after the canvas is destroyed.
  return {canvas.gameObject(), area};
}

Engine::RectTransform& Area(const std::string& name, Engine::RectTransform& parent, Engine::Vector2 position,
                            Engine::Vector2 size) {
  Engine::RectTransform& rect = Engine::CreateUiObject(name, parent);
  // Anchors are not set here, so the position counts from those CreateUiObject gives.
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

Engine::Image& AddImage(Engine::RectTransform& rect, Engine::Color color, std::string sprite) {
  Engine::Image& image = rect.gameObject().AddComponent<Engine::Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  return image;
}

Engine::Text& AddText(Engine::RectTransform& rect, std::string text, int fontSize) {
  Engine::Text& label = rect.gameObject().AddComponent<Engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = {Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle};
  return label;
}

}  // namespace Services::ServiceScreen
