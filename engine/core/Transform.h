#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace Engine {

class GameObject;
class Transform;

// Told whenever a transform it watches is placed anew (its position set, or its parent changed), after the change;
// not when an ancestor moves. An index of where objects stand keeps itself current through it.
class TransformWatcher {
 public:
  virtual void Moved(const Transform& transform) = 0;

 protected:
  ~TransformWatcher() = default;
};

// Position, rotation about z (degrees) and scale of a scene object, relative to its parent when it has one.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_owner; }

  Vector3 position() const;
  void SetPosition(Vector3 position);
  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 position);
  float rotation() const;  // degrees about z, in the world
  void SetRotation(float degrees);
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);
  Vector3 lossyScale() const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  Transform* parent() const { return _parent; }
  // Re-parents; the world position stays unless asked otherwise. Null makes it a root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return _children; }
  // The direct child with this name, or null.
  Transform* Find(std::string_view name) const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Counts every change of this transform or an ancestor's, so a physics body sees it was moved by code.
  std::uint64_t changeCount() const;

  // One watcher at a time, which must stay until it is replaced or removed (null).
  void SetWatcher(TransformWatcher* watcher) { _watcher = watcher; }

 private:
  friend class World;
  void Changed() { ++_changes; }
  void Moved() {
    Changed();
    if (_watcher) _watcher->Moved(*this);
  }

  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  float _localRotation = 0;
  Vector3 _localScale = Vector3::one();
  std::uint64_t _changes = 0;
  TransformWatcher* _watcher = nullptr;
};

}  // namespace Engine
