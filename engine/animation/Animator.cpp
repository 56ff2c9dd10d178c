/*
 * Plays one state's clip at a time and keeps its position in ticks. Setting a parameter tests the
 * states' conditions and may enter a state; each frame, Update scales the elapsed time by the
 * speed and Advance carries it across the clip's events, which must be sorted by time. State
 * changes and restarts go through Enter, whose entry count tells an advance in progress that a
 * listener has replaced what it was playing.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/time/Time.h"

namespace Engine {

Animator::Animator(AnimatorControllerPtr controller, UpdateMode updateMode)
    : _controller(std::move(controller)), _updateMode(updateMode) {
  if (!_controller) throw std::invalid_argument("an animator needs a controller");
  Rewind();
}

std::size_t Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  const auto& parameters = _controller->parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name && parameters[i].type == type) return i;
  }
  const char* kind = type == AnimatorParameterType::Integer ? "integer" : "bool";
  throw std::invalid_argument("animator controller '" + _controller->name + "' has no " + kind + " parameter '" +
                              std::string(name) + "'");
}

void Animator::SetInteger(std::string_view name, int value) {
  SetParameter(ParameterIndex(name, AnimatorParameterType::Integer), value);
}

int Animator::GetInteger(std::string_view name) const {
  return _values[ParameterIndex(name, AnimatorParameterType::Integer)];
}

void Animator::SetBool(std::string_view name, bool value) {
  SetParameter(ParameterIndex(name, AnimatorParameterType::Bool), value ? 1 : 0);
}

bool Animator::GetBool(std::string_view name) const {
  return _values[ParameterIndex(name, AnimatorParameterType::Bool)] != 0;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  const auto& parameters = _controller->parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == condition.parameter) return _values[i] == condition.value;
  }
  return false;  // unreachable: the controller was checked
}

// Conditions are tested in state order against all current values, not just the one set. With
// state 0 waiting for a = 1 and state 1 for b = 1, setting b to 1 while a is 1 still picks state
// 0.
void Animator::SetParameter(std::size_t index, int value) {
  _values[index] = value;
  const auto& states = _controller->states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& state = states[i];
    if (!state.enterWhen || !Holds(*state.enterWhen)) continue;
    const bool reselected = static_cast<int>(i) == _state;
    const bool restart = state.restartOnReselect && state.enterWhen->parameter == _controller->parameters[index].name;
    if (!reselected || restart) Enter(static_cast<int>(i));
    return;
  }
}

void Animator::SetSpeed(float speed) {
  if (!std::isfinite(speed) || speed < 0) throw std::invalid_argument("an animator's speed must be 0 or more");
  _speed = speed;
}

void Animator::Play(int stateIndex) {
  if (stateIndex < 0 || stateIndex >= static_cast<int>(_controller->states.size())) {
    throw std::out_of_range("animator controller '" + _controller->name + "' has no state " +
                            std::to_string(stateIndex));
  }
  Enter(stateIndex);
}

float Animator::clipTime() const { return static_cast<float>(TicksToSeconds(_time)); }

float Animator::normalizedTime() const {
  const float length = clip().length;
  return length > 0 ? std::min(clipTime() / length, 1.0f) : 1.0f;
}

// No condition is tested here: the entry state starts even when the defaults satisfy another
// state's condition.
void Animator::Rewind() {
  _values.clear();
  for (const AnimatorParameter& parameter : _controller->parameters) _values.push_back(parameter.defaultValue);
  Enter(_controller->entryState);
}

void Animator::Enter(int state) {
  _state = state;
  _time = 0;
  _nextEvent = 0;
  ++_entries;
}

void Animator::OnDisable() { Rewind(); }

void Animator::Update() {
  const Ticks frame =
      _updateMode == UpdateMode::Scaled ? Time::scaledDeltaTicks() : Time::unscaledDeltaTicks();
  // Speed 1 passes the ticks through unrounded; other speeds round to the nearest tick, so 15
  // ticks at speed 0.5 become 8.
  const Ticks delta = _speed == 1.0f ? frame : static_cast<Ticks>(std::llround(static_cast<double>(frame) * _speed));
  if (delta > 0) Advance(delta);
}

// With a looping clip of 100 ticks at position 90, a delta of 130 gives target 220: the passes end
// at 100, 100 and 20, and _time is left at 20.
void Animator::Advance(Ticks delta) {
  const std::uint64_t entry = _entries;
  const AnimationClip& current = clip();
  const Ticks length = FloatSecondsToTicks(current.length);
  Ticks target = _time + delta;
  while (true) {
    const Ticks end = std::min(target, length);
    while (_nextEvent < current.events.size()) {
      const AnimationEvent& event = current.events[_nextEvent];
      const Ticks at = FloatSecondsToTicks(event.time);
      if (at > end) break;
      _time = at;  // listeners see the pose of the event
      // Stepped before the call, because a listener's Enter sets it to 0 and an increment
      // afterwards would skip the first event of the clip just entered.
      ++_nextEvent;
      onAnimationEvent.Invoke(event.name);
      if (_entries != entry) return;  // a listener switched, restarted or disabled playback
    }
    // A target equal to the length wraps too, so events at the clip's end and those at 0 are
    // raised in one advance.
    if (!current.loop || target < length) {
      _time = end;
      return;
    }
    target -= length;
    _time = 0;
    _nextEvent = 0;
  }
}

}  // namespace Engine
