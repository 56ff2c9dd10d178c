#pragma once

namespace Engine {

// The 2D physics world of the running engine (Box2D underneath): no gravity, fixed steps.
class PhysicsWorld {
 public:
  static PhysicsWorld& Current();
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step: bodies moved by code since the last step are moved in the world, the world is stepped by
  // `seconds`, and bodies are written back to their transforms.
  void Step(float seconds);

 private:
  PhysicsWorld* _previous = nullptr;
};

}  // namespace Engine
