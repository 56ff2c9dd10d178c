/*
 * Converts between screen pixels and canvas units and builds the drawing order. Screen-space
 * conversions need only the scale factor; world-space ones go through the object's transform and
 * the main camera. The canvases share one list of references: enabling adds one, disabling removes
 * it, and those to freed canvases are dropped on enabling and when the order is asked for.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Canvas::Canvas() : _creation(++_created) {}

float Canvas::scaleFactor() const {
  // A reference side of zero or less cannot be divided by, so the canvas then counts in plain
  // pixels.
  if (renderMode == RenderMode::WorldSpace || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  return std::min(static_cast<float>(Screen::width()) / referenceResolution.x,
                  static_cast<float>(Screen::height()) / referenceResolution.y);
}

Vector2 Canvas::size() const {
  if (renderMode == RenderMode::WorldSpace) {
    const RectTransform* root = GetComponent<RectTransform>();
    return root ? root->sizeDelta : Vector2{};
  }
  // A 1280 x 1024 screen with the 1920 x 1080 reference has the factor 2/3, so the canvas measures
  // 1920 x 1536 units: the width fits exactly and the height grows.
  return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} / scaleFactor();
}

std::optional<Vector2> Canvas::ScreenToCanvasPoint(Vector2 screen) const {
  if (renderMode == RenderMode::ScreenSpace) return screen / scaleFactor();
  const Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  return transform().InverseTransformPoint(camera->ScreenToWorldPoint(screen)).xy();
}

std::optional<Vector2> Canvas::CanvasToScreenPoint(Vector2 point) const {
  if (renderMode == RenderMode::ScreenSpace) return point * scaleFactor();
  const Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  return camera->WorldToScreenPoint(transform().TransformPoint(point)).xy();
}

namespace {
// Canvases freed with an earlier runtime leave their references behind.
void ForgetFreed(std::vector<Ref<Canvas>>& canvases) {
  std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
}
}  // namespace

std::vector<Canvas*> Canvas::DrawOrder() {
  ForgetFreed(_active);
  std::vector<Canvas*> order;
  for (const Ref<Canvas>& canvas : _active) {
    // A canvas marked destroyed but not yet freed still has a valid reference, so it is left out
    // here.
    if (!canvas->destroyed()) order.push_back(canvas.Get());
  }
  // Sorting anew on each call lets a changed `renderMode` or `sortingOrder` count without enabling
  // the canvas again. The creation number settles ties, since `std::sort` does not keep the order
  // of equal elements.
  std::sort(order.begin(), order.end(), [](const Canvas* a, const Canvas* b) {
    const bool aOnScreen = a->renderMode == RenderMode::ScreenSpace,
               bOnScreen = b->renderMode == RenderMode::ScreenSpace;
    if (aOnScreen != bOnScreen) return bOnScreen;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->_creation < b->_creation;
  });
  return order;
}

void Canvas::OnEnable() {
  ForgetFreed(_active);  // headless runs never draw, so the list would grow with every runtime
  _active.push_back(Ref<Canvas>(*this));
}

void Canvas::OnDisable() {
  std::erase_if(_active, [this](const Ref<Canvas>& canvas) { return canvas == this; });
}

Canvas& CreateCanvas(std::string name, RenderMode mode, Transform* parent) {
  GameObject& object = World::Current().CreateGameObject(std::move(name), parent);
  object.AddComponent<RectTransform>();
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.renderMode = mode;
  return canvas;
}

}  // namespace Engine
