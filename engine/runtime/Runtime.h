#pragma once
#include <memory>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routines/Scheduler.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"

namespace Engine {

// The running engine: its clock, time and input state, objects, routines, scenes and physics, and the frame step
// over them. The front end runs it on the real clock and draws after each frame; tests, the simulator and headless
// runs use the manual clock and step frames by hand. One runtime exists at a time: a second one while the first
// lives is refused (the engine-wide forms, `Time`, `Input`, `World::Current()` …, read the one that runs).
class Runtime {
 public:
  enum class ClockKind { Manual, Real };
  explicit Runtime(ClockKind clock = ClockKind::Manual);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // One frame, in the order every part of the game relies on. Never from inside a frame.
  void Frame();
  // Manual clock only: advance the clock by one frame of `seconds`, then run the frame.
  void Step(double seconds = 1.0 / 60.0);
  void StepFrames(int frames, double frameSeconds = 1.0 / 60.0);
  // Steps whole frames until at least `seconds` of real time have passed.
  void StepSeconds(double seconds, double frameSeconds = 1.0 / 60.0);

  World& world() { return _world; }
  Scheduler& scheduler() { return _scheduler; }
  SceneManager& scenes() { return _scenes; }
  PhysicsWorld& physics() { return _physics; }

 private:
  // The first member, so a second runtime is refused before any part of it exists; it detaches time and input
  // last, after the objects that may read them have gone.
  struct Sole {
    Sole();
    ~Sole();
    Sole(const Sole&) = delete;
    Sole& operator=(const Sole&) = delete;
  };

  void FixedSteps();

  Sole _sole;
  std::unique_ptr<Clock> _clock;
  ManualClock* _manual = nullptr;
  TimeState _time;
  InputState _input;
  // Declared so that objects go before the physics world, and routines before both (see ~Runtime).
  Scheduler _scheduler;
  PhysicsWorld _physics;
  World _world;
  SceneManager _scenes{_world};
  Ticks _fixedAccumulator = 0;
};

}  // namespace Engine
