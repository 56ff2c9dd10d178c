#include "services/purchases/PurchaseScreen.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Services::Purchases {

namespace {

Engine::RectTransform& Area(const std::string& name, Engine::RectTransform& parent, Engine::Vector2 position,
                            Engine::Vector2 size) {
  Engine::RectTransform& rect = Engine::CreateUiObject(name, parent);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

Engine::Image& AddImage(Engine::RectTransform& rect, Engine::Color color, std::string sprite = {}) {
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

Engine::Button& AddButton(Engine::RectTransform& panel, const std::string& name, float x, Engine::Color color) {
  Engine::RectTransform& rect = Area(name, panel, {x, -170}, {300, 110});
  AddImage(rect, color, "rounded");
  AddText(Area(name + " Label", rect, {0, 0}, {300, 110}), name, 44);
  return rect.gameObject().AddComponent<Engine::Button>();
}

}  // namespace

Engine::GameObject& PurchaseScreen::Build(const Product& product, std::function<void(bool)> onAnswer,
                                          Engine::ListenerGuard guard) {
  Engine::Canvas& canvas = Engine::CreateCanvas(NAME);
  canvas.sortingOrder = SORTING_ORDER;
  Engine::DontDestroyOnLoad(canvas.gameObject());
  Engine::RectTransform& root = *canvas.GetComponent<Engine::RectTransform>();

  Engine::RectTransform& backdrop = Engine::CreateUiObject("Backdrop", root);
  backdrop.Stretch();
  AddImage(backdrop, {0.02f, 0.02f, 0.05f, 0.8f});

  Engine::RectTransform& panel = Area("Panel", backdrop, {0, 0}, {900, 560});
  AddImage(panel, {0.93f, 0.93f, 0.95f, 1}, "rounded");
  AddText(Area("Heading", panel, {0, 200}, {840, 70}), "Confirm your purchase", 48).color = {0.1f, 0.1f, 0.14f, 1};
  AddText(Area("Product", panel, {0, 90}, {840, 90}), product.title, 64).color = {0.12f, 0.3f, 0.6f, 1};
  AddText(Area("Note", panel, {0, -10}, {840, 60}), "Test store: nothing is charged", 32).color = {0.3f, 0.3f, 0.34f, 1};

  AddButton(panel, "Confirm", -170, {0.16f, 0.6f, 0.3f, 1}).onClick.AddListener([onAnswer] { onAnswer(true); }, guard);
  AddButton(panel, "Cancel", 170, {0.6f, 0.2f, 0.18f, 1}).onClick.AddListener([onAnswer] { onAnswer(false); }, guard);
  return canvas.gameObject();
}

}  // namespace Services::Purchases
