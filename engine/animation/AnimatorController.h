#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

enum class AnimatorParameterType { Integer, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Integer;
  int defaultValue = 0;  // a bool's default: 0 false, 1 true
};

// Holds when the named parameter has `value`; a bool counts as 1 when true, 0 when false.
struct AnimatorCondition {
  std::string parameter;
  int value = 1;
};

struct AnimatorState {
  AnimationClip clip;
  // Entered when a parameter is set and this is the first state whose condition holds. Without one, the state is
  // entered only by `Animator::Play` or as the entry state.
  std::optional<AnimatorCondition> enterWhen;
  // Setting this state's parameter again while the state plays starts its clip over (an attack struck once per
  // setting); otherwise the clip goes on.
  bool restartOnReselect = false;
};

// The states and parameters of an animator, shared by every copy of a template. Made by `MakeAnimatorController`,
// which checks it.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  int entryState = 0;  // where playback begins, and begins again after the animator is disabled
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Checks the controller and orders each clip's events by time. Throws std::invalid_argument naming the fault: no
// states, an entry state out of range, a missing or repeated parameter name, a condition on an undeclared parameter,
// a bool condition other than 0 or 1, a negative or non-finite length, a looping clip of length 0, an event outside
// its clip.
AnimatorControllerPtr MakeAnimatorController(AnimatorController controller);

// A controller driven by one integer "state parameter": state i plays `clips[i]` and is entered when the parameter
// is set to i. Its default is 0, the entry state.
AnimatorController StateParameterController(std::string name, std::string parameter, std::vector<AnimationClip> clips);

}  // namespace Engine
