#pragma once
#include <string>

namespace Engine {

// A sound by name. Content and code name clips; the backend finds the sound for the name.
struct AudioClip {
  std::string name;
  float length = 0;  // seconds
  bool operator==(const AudioClip&) const = default;
};

}  // namespace Engine
