#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace Engine {

enum class RenderMode {
  ScreenSpace,  // covers the screen, drawn over the world
  WorldSpace,   // a rectangle in the world at its object, in world units (bars and labels on a fighter)
};

// The root of a UI tree; its object carries the root RectTransform. A screen-space canvas lays its widgets out
// for `referenceResolution` and is scaled by min(screen width / reference width, screen height / reference
// height): the whole reference area always fits, centred layouts stay centred, and on a wider or narrower
// window the canvas grows in the other direction, so anchored edges stay at the screen's edges. Its root
// rectangle spans the screen, origin at the bottom-left. A world-space canvas's root rectangle is its own
// RectTransform (size and pivot) around its object, and its object's Transform places it in the world.
// A canvas further down a UI tree starts a tree of its own.
class Canvas : public Component {
 public:
  Canvas();

  RenderMode renderMode = RenderMode::ScreenSpace;
  // Screen-space canvases with a higher order are drawn above; world-space ones are drawn with the world,
  // below every screen-space canvas.
  int sortingOrder = 0;
  Vector2 referenceResolution{1920, 1080};

  // Screen pixels per canvas unit (screen space); 1 for a world-space canvas.
  float scaleFactor() const;
  // The root rectangle's size in canvas units.
  Vector2 size() const;
  // Between screen pixels and canvas space; a world-space canvas goes through the main camera and gives
  // nothing without one.
  std::optional<Vector2> ScreenToCanvasPoint(Vector2 screen) const;
  std::optional<Vector2> CanvasToScreenPoint(Vector2 point) const;

  // Every active canvas, in the order they are drawn (back to front): world-space ones first, then by
  // `sortingOrder`, then by creation.
  static std::vector<Canvas*> DrawOrder();
  // How many canvases the draw order keeps track of: the active ones, and at most those freed (a runtime's objects
  // go without their hooks) since one was last enabled.
  static std::size_t trackedCount() { return _active.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t _creation;
  static inline std::uint64_t _created = 0;
  static inline std::vector<Ref<Canvas>> _active;
};

// A new canvas root with its RectTransform.
Canvas& CreateCanvas(std::string name, RenderMode mode = RenderMode::ScreenSpace, Transform* parent = nullptr);

}  // namespace Engine
