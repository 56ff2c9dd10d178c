#pragma once
#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Fades and locks a whole UI subtree: its alpha multiplies into every widget below, and `interactable` or
// `blocksRaycasts` switched off holds for everything below as well.
class CanvasGroup : public Component {
 public:
  bool interactable = true;    // off: the widgets below look disabled and ignore the pointer (it is still taken)
  bool blocksRaycasts = true;  // off: the pointer passes through the subtree to what lies beneath

  float alpha() const { return _alpha; }
  // Kept within 0 to 1; a NaN is refused and changes nothing.
  void SetAlpha(float alpha);

  // What the groups at and above an object make of it.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const GameObject& object);

 private:
  float _alpha = 1;
};

}  // namespace Engine
