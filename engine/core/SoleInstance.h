#pragma once
#include "engine/core/World.h"

namespace Engine {

// The creation step of a component that exists once for the whole run: the first one becomes `instance` and its
// object survives scene loads; a later copy (a scene built again) removes its object. Gives false for such a copy,
// whose creation step must then do nothing more.
template <class T>
bool BecomeSoleInstance(T& self, T*& instance) {
  if (instance && instance != &self) {
    Destroy(self.gameObject());
    return false;
  }
  instance = &self;
  DontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace Engine
