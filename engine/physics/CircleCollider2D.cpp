/*
 * Keeps one Box2D circle on the object's body in step with this collider's settings. Enabling,
 * disabling, a changed scale and the setters of a live collider all lead to `Refit`, which
 * destroys the old fixture and builds a new one from the stored fields. Settings changed while the
 * collider is not live are only stored.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

CircleCollider2D::~CircleCollider2D() {
  // Objects go without their hooks at shutdown: the carrier must not keep this collider.
  if (_carrier) _carrier->Drop(*this);
}

void CircleCollider2D::SetRadius(float radius) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(radius >= 0) || !std::isfinite(radius)) {
    throw std::invalid_argument("a circle's radius must be zero or more and finite");
  }
  _radius = radius;
  if (_live) Refit();
}

void CircleCollider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  if (_live) Refit();
}

void CircleCollider2D::SetIsTrigger(bool isTrigger) {
  _isTrigger = isTrigger;
  if (_live) Refit();
}

void CircleCollider2D::SetFilter(std::uint16_t categoryBits, std::uint16_t maskBits) {
  _categoryBits = categoryBits;
  _maskBits = maskBits;
  if (_live) Refit();
}

void CircleCollider2D::OnEnable() {
  _live = true;
  Refit();
}

void CircleCollider2D::OnDisable() {
  _live = false;
  Refit();
}

void CircleCollider2D::Refit() {
  // The remembered carrier comes first, so the old fixture is destroyed on the body that holds it.
  Rigidbody2D* rigidbody = _carrier ? _carrier : Carrier();
  if (!rigidbody) return;
  b2Body& body = *rigidbody->body();
  if (_fixture) body.DestroyFixture(_fixture);
  _fixture = nullptr;
  if (_live) {
    const Vector3 scale = transform().lossyScale();
    b2CircleShape circle;
    // Radius 0.5 under scale (2, -3) gives 0.5 * 3 = 1.5.
    circle.m_radius = _radius * std::max(std::abs(scale.x), std::abs(scale.y));
    // The scale keeps its sign here: offset 1 under scale -2 lands at -2, mirrored.
    circle.m_p.Set(_offset.x * scale.x, _offset.y * scale.y);
    b2FixtureDef def;
    def.shape = &circle;
    def.isSensor = _isTrigger;
    def.filter.categoryBits = _categoryBits;
    def.filter.maskBits = _maskBits;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    _fixture = body.CreateFixture(&def);
    _fittedScale = scale.xy();
    if (!_carrier) rigidbody->Carry(*this);
    _carrier = rigidbody;
  } else if (_carrier) {
    _carrier->Drop(*this);
    _carrier = nullptr;
  }
  // Comes after the fixture changes, since destroying a fixture makes Box2D recompute the body's
  // mass.
  rigidbody->ApplyMass();
}

// Only forgets the pointers, as the fixture goes with its body; `_live` stays as it was.
void CircleCollider2D::Unfit() {
  _carrier = nullptr;
  _fixture = nullptr;
}

void CircleCollider2D::FollowScale() {
  if (_live && transform().lossyScale().xy() != _fittedScale) Refit();
}

Rigidbody2D* CircleCollider2D::Carrier() const {
  for (Rigidbody2D* rigidbody : gameObject().GetComponents<Rigidbody2D>()) {
    if (rigidbody->body()) return rigidbody;
  }
  return nullptr;
}

}  // namespace Engine
