#pragma once
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Color.h"

namespace Engine {

// Something the front end draws in a UI object's rectangle. Only enabled graphics are drawn; one with
// `raycastTarget` also catches the pointer, so what lies beneath it is not reached.
class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget;

  // `color` with the alpha of the canvas groups above.
  Color EffectiveColor() const { return color.WithAlpha(color.a * CanvasGroup::EffectOn(gameObject()).alpha); }

 protected:
  explicit Graphic(bool catchesPointer) : raycastTarget(catchesPointer) {}
};

}  // namespace Engine
