/*
 * Builds the advertisement as a tree of areas on a service screen: a poster with two texts and a
 * close button. Nothing is kept here; the caller gets the canvas and needs it to take the screen
 * down.
 */
#include "services/ads/HouseAdScreen.h"

#include "engine/render/KeyBinding.h"
#include "engine/ui/Button.h"
#include "services/screen/ServiceScreen.h"

namespace Services::Ads {

Engine::GameObject& HouseAdScreen::Build(std::function<void()> onClose, Engine::ListenerGuard guard) {
  using namespace ServiceScreen;
  const Screen screen = ServiceScreen::Build(NAME, SORTING_ORDER, {0.02f, 0.02f, 0.05f, 0.92f});

  Engine::RectTransform& poster = Area("Poster", screen.backdrop, {0, 0}, {1200, 700});
  AddImage(poster, {0.16f, 0.3f, 0.55f, 1});
  AddText(Area("Label", poster, {0, 290}, {1100, 60}), "Advertisement", 30);
  AddText(Area("Message", poster, {0, 20}, {1100, 300}), "This space is reserved for advertising.", 64);

  Engine::RectTransform& close = Area("Close", poster, {540, 290}, {90, 90});
  AddImage(close, {0.9f, 0.9f, 0.92f, 1});
  AddText(Area("Close Label", close, {0, 0}, {90, 90}), "X", 48).color = Engine::Color::black();
  // Both arguments are moved into the listener, so neither may be used below.
  close.gameObject().AddComponent<Engine::Button>().onClick.AddListener(std::move(onClose), std::move(guard));
  // Sits on the button's own object, so that Escape works as a press of it.
  close.gameObject().AddComponent<Engine::KeyBinding>("Escape");
  return screen.canvas;
}

}  // namespace Services::Ads
