/*
 * Turns a plain controller description into the shared, constant form that animators play.
 * MakeAnimatorController takes its own copy, checks parameters before the conditions that refer to
 * them, sorts each clip's events and then freezes the result; the first fault found throws through
 * Reject. StateParameterController only builds a description, which still has to go through
 * MakeAnimatorController.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

[[noreturn]] void Reject(const AnimatorController& controller, const std::string& fault) {
  throw std::invalid_argument("animator controller '" + controller.name + "': " + fault);
}

const AnimatorParameter* FindParameter(const AnimatorController& controller, const std::string& name) {
  for (const AnimatorParameter& parameter : controller.parameters) {
    if (parameter.name == name) return &parameter;
  }
  return nullptr;
}

void CheckParameters(const AnimatorController& controller) {
  for (std::size_t i = 0; i < controller.parameters.size(); ++i) {
    const AnimatorParameter& parameter = controller.parameters[i];
    if (parameter.name.empty()) Reject(controller, "parameter " + std::to_string(i) + " has no name");
    // The search returns the first parameter of that name, so a different address means an earlier
    // one has it: with names a, b, a, index 2 finds index 0 and is rejected.
    if (FindParameter(controller, parameter.name) != &parameter) {
      Reject(controller, "parameter '" + parameter.name + "' is declared twice");
    }
  }
}

void CheckClip(const AnimatorController& controller, const std::string& where, const AnimationClip& clip) {
  if (!std::isfinite(clip.length) || clip.length < 0) Reject(controller, where + " has an invalid length");
  // Animator::Advance subtracts the length once per loop, so with a length of 0 its loop would
  // never reach an end.
  if (clip.loop && clip.length == 0) Reject(controller, where + " loops with a length of 0");
  for (const AnimationEvent& event : clip.events) {
    // Written as a negated range so that a NaN time, which fails both comparisons, is rejected as
    // well.
    if (!(event.time >= 0 && event.time <= clip.length)) {
      Reject(controller, where + ": event '" + event.name + "' lies outside the clip");
    }
  }
}

void CheckCondition(const AnimatorController& controller, const std::string& where,
                    const AnimatorCondition& condition) {
  const AnimatorParameter* parameter = FindParameter(controller, condition.parameter);
  if (parameter == nullptr) Reject(controller, where + " waits for undeclared parameter '" + condition.parameter + "'");
  if (parameter->type == AnimatorParameterType::Bool && condition.value != 0 && condition.value != 1) {
    Reject(controller, where + " compares bool '" + condition.parameter + "' with " + std::to_string(condition.value));
  }
}

}  // namespace

AnimatorControllerPtr MakeAnimatorController(AnimatorController controller) {
  if (controller.states.empty()) Reject(controller, "has no states");
  if (controller.entryState < 0 || controller.entryState >= static_cast<int>(controller.states.size())) {
    Reject(controller, "entry state " + std::to_string(controller.entryState) + " does not exist");
  }
  CheckParameters(controller);
  for (std::size_t i = 0; i < controller.states.size(); ++i) {
    AnimatorState& state = controller.states[i];
    const std::string where = "state " + std::to_string(i) + " ('" + state.clip.name + "')";
    CheckClip(controller, where, state.clip);
    if (state.enterWhen) CheckCondition(controller, where, *state.enterWhen);
    // Animator::Advance stops at the first event later than its target, so it relies on this
    // order. The sort is stable, so events at the same time are raised as they were listed. It
    // follows CheckClip because a NaN time would break the comparison.
    std::stable_sort(state.clip.events.begin(), state.clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  return std::make_shared<const AnimatorController>(std::move(controller));
}

// With two clips, setting the parameter to 1 enters state 1, while setting it to 2 matches no
// state and the current clip goes on. An empty list gives no states, which MakeAnimatorController
// rejects.
AnimatorController StateParameterController(std::string name, std::string parameter, std::vector<AnimationClip> clips) {
  AnimatorController controller{std::move(name), {{parameter, AnimatorParameterType::Integer, 0}}, {}, 0};
  for (std::size_t i = 0; i < clips.size(); ++i) {
    controller.states.push_back({std::move(clips[i]), AnimatorCondition{parameter, static_cast<int>(i)}, false});
  }
  return controller;
}

}  // namespace Engine
