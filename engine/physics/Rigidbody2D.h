#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

class b2Body;

namespace Engine {

class CircleCollider2D;

enum class RigidbodyType2D { Dynamic, Kinematic };
// A force acts over the next fixed step; an impulse changes the velocity by impulse / mass at once.
enum class ForceMode2D { Force, Impulse };

// The physics body of its object: each fixed step the physics world moves it and writes its position back to the
// transform (z stays); setting the transform's position moves it. No gravity, rotation fixed. The body exists
// from `Awake` to `OnDestroy`, takes no part while its object is inactive, and carries the object's colliders.
// Every property can be read and set at any time, also before the body exists. Units: world units, seconds.
class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  // A kinematic body moves only by its velocity: forces, impulses and contacts do not push it.
  void SetBodyType(RigidbodyType2D type);
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  float mass() const { return _mass; }
  // Throws std::invalid_argument unless `mass` is positive and finite.
  void SetMass(float mass);
  // Linear drag: each step divides the velocity by (1 + step seconds × drag).
  float drag() const { return _drag; }
  // Throws std::invalid_argument unless `drag` is zero or more and finite.
  void SetDrag(float drag);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class CircleCollider2D;
  b2Body* body() const { return _body; }
  // Before a step: moves the body where code put the object since the last write-back.
  void FollowTransform();
  // After a step: puts the object where the body went.
  void WriteBack();
  // Box2D recomputes the mass whenever fixtures or the type change; this puts ours back.
  void ApplyMass();
  void DestroyBody();
  // The colliders whose circles are on the body come and go through these.
  void Carry(CircleCollider2D& collider);
  void Drop(CircleCollider2D& collider);

  b2Body* _body = nullptr;
  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  Vector2 _velocity;      // the velocity while no body exists
  Vector2 _pendingForce;  // forces added before the body exists, applied over its first step
  float _mass = 1;
  float _drag = 0;
  std::uint64_t _seenChanges = 0;  // the transform's change count when the body and the object last agreed
  std::vector<CircleCollider2D*> _colliders;  // those with a circle on the body, in component order
};

}  // namespace Engine
