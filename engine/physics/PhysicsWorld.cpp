/*
 * Keeps one Box2D world reachable through a file-level pointer, which the constructor sets and the
 * destructor clears, so Current() works just between the two. A step asks the component behind
 * each body to copy its state in before the solver runs and out afterwards.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cassert>

#include "engine/physics/Rigidbody2D.h"

namespace Engine {

namespace {
PhysicsWorld* current = nullptr;

constexpr int32 VELOCITY_ITERATIONS = 8;
constexpr int32 POSITION_ITERATIONS = 3;

// Relies on Rigidbody2D::Awake, which stores its own `this` in the user data of the body it
// creates.
Rigidbody2D& OwnerOf(b2Body& body) { return *reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer); }
}  // namespace

PhysicsWorld& PhysicsWorld::Current() {
  assert(current != nullptr && "no engine runtime exists");
  return *current;
}

PhysicsWorld::PhysicsWorld() : _world(std::make_unique<b2World>(b2Vec2_zero)) { current = this; }

PhysicsWorld::~PhysicsWorld() { current = nullptr; }

void PhysicsWorld::Step(float seconds) {
  for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) OwnerOf(*body).FollowTransform();
  _world->Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) OwnerOf(*body).WriteBack();
}

}  // namespace Engine
