#pragma once
#include <string>
#include <vector>

namespace Engine {

// A named moment of a clip; an animator raises the name when playback reaches the time.
struct AnimationEvent {
  float time = 0;  // seconds from the clip's beginning, 0 to the clip's length
  std::string name;
};

// One animation: its length, whether it repeats, and its events. The pose itself is the front end's concern; the
// engine keeps the clip's time.
struct AnimationClip {
  std::string name;
  float length = 0;  // seconds; a looping clip needs a positive length
  bool loop = false;
  std::vector<AnimationEvent> events;
};

}  // namespace Engine
