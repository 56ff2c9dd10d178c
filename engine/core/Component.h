#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;

// A part of a scene object. Lifecycle hooks, each called by the engine on the main thread:
class Component : public Object {
 public:
  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  const std::string& name() const;
  template <class T>
  T* GetComponent() const;
  // True once `Destroy` was asked for this component or its object (it is removed at the end of the frame).
  bool destroyed() const { return _destroyRequested; }

 protected:
  // Once, when the object first becomes active in its scene; every component the object was built with exists.
  virtual void Awake() {}
  // Each time the component becomes active and enabled (right after `Awake` the first time).
  virtual void OnEnable() {}
  // Each time it stops being active and enabled, and before `OnDestroy`.
  virtual void OnDisable() {}
  // Once, at the end of the frame in which it or its object was destroyed, if `Awake` ran.
  virtual void OnDestroy() {}
  // Whether the component counts as enabled; plain components always do.
  virtual bool EnabledSelf() const { return true; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* _gameObject = nullptr;
  std::uint64_t _sequence = 0;  // creation order across the whole engine
  bool _awakened = false;
  bool _enabledHooked = false;  // OnEnable ran without a matching OnDisable
  bool _destroyRequested = false;
};

// A component that can be enabled and disabled, takes per-frame calls and runs timed routines.
class Behaviour : public Component {
 public:
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs the routine's first step at once; the rest is resumed by the engine between frames. The routine belongs
  // to this behaviour: deactivating or destroying its object stops it, disabling the behaviour does not.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();
  // Calls `callback` after `seconds` of scaled time; cancelled like a routine.
  void Invoke(std::function<void()> callback, float seconds);

  // Lower runs first: `Start`, `Update` and `LateUpdate` go by this order, then by creation order.
  virtual int ExecutionOrder() const { return 0; }

 protected:
  // Once, before the first `Update` this behaviour takes part in; every object of its scene has had `Awake`.
  // A start that needs to wait starts a routine here (its first step still runs now).
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  bool EnabledSelf() const override { return _enabled; }

 private:
  friend class World;
  bool _enabled = true;
  bool _started = false;
  bool _pendingStart = false;
};

}  // namespace Engine

// The templates above are defined with GameObject; every user of a component needs their definitions.
#include "engine/core/GameObject.h"
