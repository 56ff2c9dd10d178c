#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/events/Event.h"

namespace Services::Ads {

// The full-screen house advertisement: a canvas drawn above every other one, a backdrop that takes every touch,
// the advertisement and its close button (also Escape). It survives scene loads; closing it is up to its owner.
struct HouseAdScreen {
  static constexpr const char* NAME = "House Advertisement";
  static constexpr int SORTING_ORDER = 32767;

  // Builds the screen; the close button calls `onClose` while `guard` is alive.
  static Engine::GameObject& Build(std::function<void()> onClose, Engine::ListenerGuard guard);
};

}  // namespace Services::Ads
