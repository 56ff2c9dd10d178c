#include "services/ads/HouseAdScreen.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Services::Ads {

namespace {

Engine::RectTransform& Area(const std::string& name, Engine::RectTransform& parent, Engine::Vector2 position,
                            Engine::Vector2 size) {
  Engine::RectTransform& rect = Engine::CreateUiObject(name, parent);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

Engine::Image& AddImage(Engine::RectTransform& rect, Engine::Color color) {
  Engine::Image& image = rect.gameObject().AddComponent<Engine::Image>();
  image.color = color;
  return image;
}

Engine::Text& AddText(Engine::RectTransform& rect, std::string text, int fontSize) {
  Engine::Text& label = rect.gameObject().AddComponent<Engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = {Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle};
  return label;
}

}  // namespace

Engine::GameObject& HouseAdScreen::Build(std::function<void()> onClose, Engine::ListenerGuard guard) {
  Engine::Canvas& canvas = Engine::CreateCanvas(NAME);
  canvas.sortingOrder = SORTING_ORDER;
  Engine::DontDestroyOnLoad(canvas.gameObject());
  Engine::RectTransform& root = *canvas.GetComponent<Engine::RectTransform>();

  Engine::RectTransform& backdrop = Engine::CreateUiObject("Backdrop", root);
  backdrop.Stretch();
  AddImage(backdrop, {0.02f, 0.02f, 0.05f, 0.92f});

  Engine::RectTransform& poster = Area("Poster", backdrop, {0, 0}, {1200, 700});
  AddImage(poster, {0.16f, 0.3f, 0.55f, 1});
  AddText(Area("Label", poster, {0, 290}, {1100, 60}), "Advertisement", 30);
  AddText(Area("Message", poster, {0, 20}, {1100, 300}), "This space is reserved for advertising.", 64);

  Engine::RectTransform& close = Area("Close", poster, {540, 290}, {90, 90});
  AddImage(close, {0.9f, 0.9f, 0.92f, 1});
  AddText(Area("Close Label", close, {0, 0}, {90, 90}), "X", 48).color = Engine::Color::black();
  close.gameObject().AddComponent<Engine::Button>().onClick.AddListener(std::move(onClose), std::move(guard));
  return canvas.gameObject();
}

}  // namespace Services::Ads
