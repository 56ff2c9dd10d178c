#pragma once
#include <memory>

class b2World;

namespace Engine {

// The 2D physics world of the running engine (Box2D underneath): no gravity, fixed steps. Bodies are made by
// `Rigidbody2D` components; nothing here creates or destroys a body while the world is stepping.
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
  friend class Rigidbody2D;
  b2World& world() { return *_world; }

  std::unique_ptr<b2World> _world;
};

}  // namespace Engine
