#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class b2Fixture;

namespace Engine {

class Rigidbody2D;

// A circle for the physics body of the same object, in the object's space: the radius grows with the larger of
// the object's |scale x| and |scale y|, the offset is scaled and turned with the object. It takes part in
// contacts only while it is active and enabled and its object has a `Rigidbody2D` (added before or after it).
class CircleCollider2D : public Behaviour {
 public:
  ~CircleCollider2D() override;

  float radius() const { return _radius; }
  // Throws std::invalid_argument unless `radius` is zero or more and finite.
  void SetRadius(float radius);
  Vector2 offset() const { return _offset; }
  void SetOffset(Vector2 offset);
  // A trigger overlaps other colliders without pushing them.
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger);

  // Two colliders touch only when each one's mask has a bit of the other's category.
  std::uint16_t categoryBits() const { return _categoryBits; }
  std::uint16_t maskBits() const { return _maskBits; }
  void SetFilter(std::uint16_t categoryBits, std::uint16_t maskBits);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Rigidbody2D;
  // Drops this collider's circle from the body and, while the collider is live, adds one as it is now.
  void Refit();
  // Refits when the object's scale changed since the circle was made.
  void FollowScale();
  // The object's body that carries (or would carry) this collider's circle, or null while the object has none.
  Rigidbody2D* Carrier() const;
  // Called by the carrier when its body goes, and with it this collider's circle.
  void Unfit();

  float _radius = 0.5f;
  Vector2 _offset;
  bool _isTrigger = false;
  std::uint16_t _categoryBits = 0x0001;
  std::uint16_t _maskBits = 0xFFFF;
  bool _live = false;  // between OnEnable and OnDisable
  Vector2 _fittedScale{1, 1};
  // While the circle is on a body: the body's component and the circle, so a refit need not look them up.
  Rigidbody2D* _carrier = nullptr;
  b2Fixture* _fixture = nullptr;
};

}  // namespace Engine
