#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "services/purchases/PurchaseService.h"

namespace Services::Purchases {

// The confirmation the stand-in store shows: a canvas above the game's, a backdrop that takes every touch, the
// product and the buttons "Confirm" and "Cancel". It survives scene loads; taking it down is up to its owner.
struct PurchaseScreen {
  static constexpr const char* NAME = "Purchase Confirmation";
  static constexpr int SORTING_ORDER = 32000;

  // The buttons call `onAnswer` with true (confirm) or false (cancel) while `guard` is alive.
  static Engine::GameObject& Build(const Product& product, std::function<void(bool)> onAnswer,
                                   Engine::ListenerGuard guard);
};

}  // namespace Services::Purchases
