#pragma once
#include "engine/core/Component.h"

namespace Valdrenn::Menu {

// Keeps the active children of its UI object in one row centred on it, `step` apart, in child order: the chest
// summary's gold and cards stand in the middle however many cards came. Runs after the updates of each frame.
class ChestOpeningRow : public Engine::Behaviour {
 public:
  float step = 100;

 protected:
  void LateUpdate() override;
};

}  // namespace Valdrenn::Menu
