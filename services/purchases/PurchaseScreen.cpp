/*
 * Lays out a purchase prompt on a dark, partly transparent backdrop and reports the choice through
 * one callback, true for Confirm and false for Cancel. Build returns the canvas to its caller, and
 * pressing a button does nothing here beyond that callback, so taking the screen down is left to
 * others.
 */
#include "services/purchases/PurchaseScreen.h"

#include <string>

#include "engine/ui/Button.h"
#include "services/screen/ServiceScreen.h"

namespace Services::Purchases {

namespace {

using namespace ServiceScreen;

// `name` serves as both the object's name and the visible caption, so renaming a button changes
// what the player reads.
Engine::Button& AddButton(Engine::RectTransform& panel, const std::string& name, float x, Engine::Color color) {
  Engine::RectTransform& rect = Area(name, panel, {x, -170}, {300, 110});
  AddImage(rect, color, "rounded");
  AddText(Area(name + " Label", rect, {0, 0}, {300, 110}), name, 44);
  return rect.gameObject().AddComponent<Engine::Button>();
}

}  // namespace

Engine::GameObject& PurchaseScreen::Build(const Product& product, std::function<void(bool)> onAnswer,
                                          Engine::ListenerGuard guard) {
  const Screen screen = ServiceScreen::Build(NAME, SORTING_ORDER, {0.02f, 0.02f, 0.05f, 0.8f});

  Engine::RectTransform& panel = Area("Panel", screen.backdrop, {0, 0}, {900, 560});
  AddImage(panel, {0.93f, 0.93f, 0.95f, 1}, "rounded");
  AddText(Area("Heading", panel, {0, 200}, {840, 70}), "Confirm your purchase", 48).color = {0.1f, 0.1f, 0.14f, 1};
  AddText(Area("Product", panel, {0, 90}, {840, 90}), product.title, 64).color = {0.12f, 0.3f, 0.6f, 1};
  const std::string charge = "Test store: nothing is charged";
  Engine::Text& note = AddText(Area("Note", panel, {0, -10}, {840, 60}),
                               product.price.empty() ? charge : product.price + ". " + charge, 32);
  note.color = {0.3f, 0.3f, 0.34f, 1};

  // Each listener holds its own copy of `onAnswer`, since it runs after Build has returned.
  // Centres 340 apart and widths of 300 leave a gap of 40.
  AddButton(panel, "Confirm", -170, {0.16f, 0.6f, 0.3f, 1}).onClick.AddListener([onAnswer] { onAnswer(true); }, guard);
  AddButton(panel, "Cancel", 170, {0.6f, 0.2f, 0.18f, 1}).onClick.AddListener([onAnswer] { onAnswer(false); }, guard);
  return screen.canvas;
}

}  // namespace Services::Purchases
