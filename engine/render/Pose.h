#pragma once
#include <string_view>

#include "engine/core/Vector.h"

namespace Engine {

class Animator;

// What a figure's animation state looks like. Which kind a state is comes from its clip's name: a name holding
// "attack" is an attack, "walk", "run" or "move" a walk, "death" or "die" a death (in any case); any other clip
// is idle.
enum class PoseKind { Idle, Walk, Attack, Death };
PoseKind PoseKindOfClip(std::string_view clipName);

// How a figure stands at one moment. Offsets are shares of the figure's height; the figure faces +x and its
// feet are at its origin.
struct Pose {
  Vector2 offset;       // the whole figure's shift (a bob up, a lunge forward)
  float tilt = 0;       // degrees the figure turns about its feet; positive leans back
  float swing = 0;      // degrees the swinging parts turn about their pivot; positive raises them back
  float alpha = 1;      // multiplies every colour's alpha (a dying figure fades)
  bool frozen = false;  // the animation stands still (a stun): drawn in a colder tint
  bool operator==(const Pose&) const = default;
};

// The pose `clipTime` seconds into a clip of that kind and length (a clip of length 0 counts as a typical one).
Pose PoseAt(PoseKind kind, float clipTime, float clipLength);
// The pose of the animator's current state and clip time; frozen while its speed is 0.
Pose PoseOf(const Animator& animator);

}  // namespace Engine
