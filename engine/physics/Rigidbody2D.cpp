#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

namespace {
b2Vec2 ToBox2D(Vector2 v) { return {v.x, v.y}; }

b2BodyType ToBox2D(RigidbodyType2D type) {
  return type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
}  // namespace

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  _bodyType = type;
  if (!_body) return;
  _body->SetType(ToBox2D(type));
  ApplyMass();
}

Vector2 Rigidbody2D::velocity() const {
  if (!_body) return _velocity;
  const b2Vec2 v = _body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (_body) {
    _body->SetLinearVelocity(ToBox2D(velocity));
  } else {
    _velocity = velocity;
  }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (_bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    if (_body) {
      _body->ApplyLinearImpulseToCenter(ToBox2D(force), true);
    } else {
      _velocity += force / _mass;
    }
  } else if (_body) {
    _body->ApplyForceToCenter(ToBox2D(force), true);
  } else {
    _pendingForce += force;
  }
}

void Rigidbody2D::SetMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) throw std::invalid_argument("a body's mass must be positive and finite");
  _mass = mass;
  if (_body) ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) throw std::invalid_argument("a body's drag must be zero or more and finite");
  _drag = drag;
  if (_body) _body->SetLinearDamping(drag);
}

void Rigidbody2D::Awake() {
  const Vector3 position = transform().position();
  b2BodyDef def;
  def.type = ToBox2D(_bodyType);
  def.position.Set(position.x, position.y);
  def.angle = Radians(transform().rotation());
  def.linearVelocity = ToBox2D(_velocity);
  def.linearDamping = _drag;
  def.fixedRotation = true;
  def.enabled = false;  // OnEnable turns it on, so an object deactivated while waking leaves it off
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  _body = PhysicsWorld::Current().world().CreateBody(&def);
  _seenChanges = transform().changeCount();
  ApplyMass();
  if (_pendingForce != Vector2{}) _body->ApplyForceToCenter(ToBox2D(_pendingForce), true);
  _pendingForce = {};
  // Colliders that woke before this body take it now; later ones attach when they are enabled.
  for (CircleCollider2D* collider : gameObject().GetComponents<CircleCollider2D>()) collider->Refit();
}

void Rigidbody2D::OnEnable() { _body->SetEnabled(true); }

void Rigidbody2D::OnDisable() { _body->SetEnabled(false); }

void Rigidbody2D::OnDestroy() {
  _velocity = velocity();
  DestroyBody();
}

void Rigidbody2D::FollowTransform() {
  const std::uint64_t changes = transform().changeCount();
  if (changes == _seenChanges) return;
  _seenChanges = changes;
  const Vector3 position = transform().position();
  const float angle = Radians(transform().rotation());
  const b2Vec2 at = _body->GetPosition();
  // A change that leaves the body where it is (a fighter facing the way it already faces) is no move: the body
  // keeps its contacts' state and may go on sleeping.
  if (position.x != at.x || position.y != at.y || angle != _body->GetAngle()) {
    _body->SetTransform({position.x, position.y}, angle);
    _body->SetAwake(true);  // a sleeping body moved into another must still be pushed out
  }
  // By index: a refit keeps a live collider in the list, but the list is the collider's to change.
  for (std::size_t i = 0; i < _colliders.size(); ++i) _colliders[i]->FollowScale();
}

void Rigidbody2D::WriteBack() {
  if (!_body->IsEnabled() || !_body->IsAwake()) return;
  const b2Vec2 moved = _body->GetPosition();
  const Vector3 position = transform().position();
  if (moved.x != position.x || moved.y != position.y) transform().SetPosition({moved.x, moved.y, position.z});
  _seenChanges = transform().changeCount();
}

void Rigidbody2D::ApplyMass() {
  const b2MassData data{_mass, b2Vec2_zero, 0.0f};
  _body->SetMassData(&data);
}

void Rigidbody2D::Carry(CircleCollider2D& collider) {
  _colliders.push_back(&collider);
  std::vector<CircleCollider2D*> ordered;
  for (CircleCollider2D* each : gameObject().GetComponents<CircleCollider2D>()) {
    if (std::ranges::find(_colliders, each) != _colliders.end()) ordered.push_back(each);
  }
  _colliders = std::move(ordered);
}

void Rigidbody2D::Drop(CircleCollider2D& collider) { std::erase(_colliders, &collider); }

void Rigidbody2D::DestroyBody() {
  if (!_body) return;
  for (CircleCollider2D* collider : _colliders) collider->Unfit();
  _colliders.clear();
  _body->GetWorld()->DestroyBody(_body);
  _body = nullptr;
}

}  // namespace Engine
