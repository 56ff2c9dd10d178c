/*
 * Connects behaviours to the world, which is told when one is enabled or disabled, and to the
 * current scheduler, which runs their routines under the behaviour as owner.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routines/Scheduler.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  gameObject().world().EnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  // A routine of an inactive object would never be stopped by its deactivation; it is not started.
  if (!gameObject().activeInHierarchy() || destroyed()) return {};
  return Scheduler::Current().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Scheduler::Current().Stop(handle); }

void Behaviour::StopAllCoroutines() { Scheduler::Current().StopAll(this); }

namespace {
// Parameters are taken by value so that the coroutine holds its own callback throughout the wait.
Routine CallLater(std::function<void()> callback, float seconds) {
  co_await WaitForSeconds(seconds);
  callback();
}
}  // namespace

// The handle is dropped, so a pending call can be cancelled only together with the behaviour's
// other routines.
void Behaviour::Invoke(std::function<void()> callback, float seconds) {
  StartCoroutine(CallLater(std::move(callback), seconds));
}

}  // namespace Engine
