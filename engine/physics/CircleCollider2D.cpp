#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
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
  Rigidbody2D* rigidbody = Carrier();
  if (!rigidbody) return;
  b2Body& body = *rigidbody->body();
  const auto self = reinterpret_cast<std::uintptr_t>(this);
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    if (fixture->GetUserData().pointer == self) {
      body.DestroyFixture(fixture);
      break;
    }
  }
  if (_live) {
    const Vector3 scale = transform().lossyScale();
    b2CircleShape circle;
    circle.m_radius = _radius * std::max(std::abs(scale.x), std::abs(scale.y));
    circle.m_p.Set(_offset.x * scale.x, _offset.y * scale.y);
    b2FixtureDef def;
    def.shape = &circle;
    def.isSensor = _isTrigger;
    def.filter.categoryBits = _categoryBits;
    def.filter.maskBits = _maskBits;
    def.userData.pointer = self;
    body.CreateFixture(&def);
    _fittedScale = scale.xy();
  }
  rigidbody->ApplyMass();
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
