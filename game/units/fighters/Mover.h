#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/events/Event.h"

namespace Engine {
class Rigidbody2D;
}

namespace Valdrenn::Gameplay::Units {

// Turns a walking order into a velocity of the fighter's physics body. Orders are given anew every frame and
// never cancelled on arrival: the body keeps the last velocity until its drag slows it or the next order comes.
class Mover : public Engine::Component {
 public:
  Engine::Event<> onMove;  // fired on every order

  // Set by the template / scene builder.
  float speed = 1;  // world units per second; fighters take theirs from their card

  // Walks along `direction` (normalised; a vector of length 1e-5 or less stands still) at `speed`.
  void Move(Engine::Vector2 direction);
  // Walks toward `destination` (x and y); at half speed when it keeps striking while it follows.
  void MoveTo(Engine::Vector3 destination, bool andAttack = false);
  void StopMoving();

 protected:
  void Awake() override;

 private:
  void Order(Engine::Vector2 velocity);

  Engine::Rigidbody2D* _rigidbody = nullptr;
};

}  // namespace Valdrenn::Gameplay::Units
