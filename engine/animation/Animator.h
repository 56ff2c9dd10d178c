#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/time/Clock.h"

namespace Engine {

// Plays the states of a controller: keeps the current state and its clip's time, takes parameters that switch
// states, and raises the clips' events as playback crosses them. The front end draws the pose from
// `currentState()` and `clipTime()`.
//
// Setting a parameter switches at once to the first state whose condition then holds (none holding: no switch).
// A state entered starts its clip from the beginning; the current state chosen again goes on, unless it restarts
// on reselection and the parameter set is its own. Disabling the animator forgets playback: parameters return to
// their defaults and the entry state starts over; the speed is kept.
class Animator : public Behaviour {
 public:
  enum class UpdateMode {
    Scaled,    // game time: stands still while the time scale is 0
    Unscaled,  // real time: panels that show while the game is paused
  };
  // After the game's own updates, so that parameters they set this frame count from this frame's advance.
  static constexpr int EXECUTION_ORDER = 1000;

  // Throws std::invalid_argument without a controller.
  explicit Animator(AnimatorControllerPtr controller, UpdateMode updateMode = UpdateMode::Scaled);

  // Raised with the event's name each time playback reaches an event's time, once per loop of a looping clip.
  Event<const std::string&> onAnimationEvent;

  // Parameters by name. An undeclared name, or one of the other type, throws std::invalid_argument and changes
  // nothing.
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Playback rate; 0 freezes the clip and its events. A negative or non-finite speed throws std::invalid_argument.
  float speed() const { return _speed; }
  void SetSpeed(float speed);

  // Starts the state's clip from its beginning, also when it is the current one. Throws std::out_of_range for an
  // index the controller does not have.
  void Play(int stateIndex);

  const AnimatorController& controller() const { return *_controller; }
  int currentState() const { return _state; }
  // Seconds into the current loop of the clip; a clip that does not loop stays at its end once there.
  float clipTime() const;
  // `clipTime` over the clip's length, 0 to 1 (1 for a clip of length 0).
  float normalizedTime() const;

  int ExecutionOrder() const override { return EXECUTION_ORDER; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  const AnimationClip& clip() const { return _controller->states[static_cast<std::size_t>(_state)].clip; }
  std::size_t ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  void SetParameter(std::size_t index, int value);
  bool Holds(const AnimatorCondition& condition) const;
  void Rewind();
  void Enter(int state);
  void Advance(Ticks delta);

  AnimatorControllerPtr _controller;
  UpdateMode _updateMode;
  std::vector<int> _values;  // by the controller's parameter order; bools as 0 and 1
  float _speed = 1;
  int _state = 0;
  Ticks _time = 0;             // into the current loop
  std::size_t _nextEvent = 0;  // the first event of the current loop not yet raised
  std::uint64_t _entries = 0;  // counts state entries, so an event listener that restarts playback ends an advance
};

}  // namespace Engine
