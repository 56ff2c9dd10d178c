#include "engine/physics/PhysicsWorld.h"

#include <cassert>

namespace Engine {

namespace {
PhysicsWorld* current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
  assert(current != nullptr && "no engine runtime exists");
  return *current;
}

PhysicsWorld::PhysicsWorld() : _previous(current) { current = this; }
PhysicsWorld::~PhysicsWorld() { current = _previous; }

void PhysicsWorld::Step(float) {}

}  // namespace Engine
