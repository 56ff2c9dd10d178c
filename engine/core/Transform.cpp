/*
 * Derives world position, rotation and scale from local values by walking up the parents on each
 * call. World setters convert back to local values through the parent, so a child follows when its
 * parent changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Angle.h"
#include "engine/core/GameObject.h"

namespace Engine {

namespace {
// Counterclockwise about z: (1, 0) at 90 degrees becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  const Vector2 turn = DirectionOf(degrees);
  return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x, v.z};
}
}  // namespace

// Scales, rotates, then translates: with position (10, 0), scale 2 and rotation 90, local (1, 0)
// becomes (2, 0), (0, 2), then (10, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 scale = lossyScale();
  const Vector3 scaled{local.x * scale.x, local.y * scale.y, local.z * scale.z};
  return position() + Rotate(scaled, rotation());
}

// Undoes TransformPoint's steps in reverse order. An axis of scale 0 has no inverse and gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 scale = lossyScale();
  const Vector3 unrotated = Rotate(world - position(), -rotation());
  auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

Vector3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 position) {
  _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
  Moved();
}

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = position;
  Moved();
}

float Transform::rotation() const { return _parent ? _parent->rotation() + _localRotation : _localRotation; }

void Transform::SetRotation(float degrees) {
  _localRotation = _parent ? degrees - _parent->rotation() : degrees;
  Changed();
}

void Transform::SetLocalScale(Vector3 scale) {
  _localScale = scale;
  Changed();
}

Vector3 Transform::lossyScale() const {
  if (!_parent) return _localScale;
  const Vector3 p = _parent->lossyScale();
  return {p.x * _localScale.x, p.y * _localScale.y, p.z * _localScale.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Read before relinking, because both values depend on the old parent. Scale is not carried
  // over: the local scale stays, so the world scale can change.
  const Vector3 worldPosition = position();
  const float worldRotation = rotation();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  }
  Moved();
  _owner->ParentChanged();
}

// Looks at direct children only; among equal names the earliest attached wins.
Transform* Transform::Find(std::string_view name) const {
  auto it = std::find_if(_children.begin(), _children.end(),
                         [&](const Transform* child) { return child->gameObject().name() == name; });
  return it == _children.end() ? nullptr : *it;
}

// Includes the ancestors' counts, so a change counted on a parent also shows in its children.
std::uint64_t Transform::changeCount() const { return _changes + (_parent ? _parent->changeCount() : 0); }

}  // namespace Engine
