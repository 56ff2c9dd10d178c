#pragma once
#include <concepts>
#include <memory>
#include <string>

#include "engine/events/Event.h"

namespace Engine {

// Base of scene objects and components: a name and a life token. Whoever keeps an `Object` across frames keeps a
// `Ref` to it, which tells whether it still exists.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // A guard for event listeners and callbacks owned by this object.
  ListenerGuard Guard() const { return ListenerGuard(_life); }
  std::weak_ptr<const void> LifeToken() const { return _life; }

 private:
  std::shared_ptr<const void> _life = std::make_shared<char>(0);
};

// A weak reference to an object, or to an interface that an object implements: false once the object is
// destroyed. Whoever holds it checks it (`if (Type* live = ref.Get())`) before each use in a later frame.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  template <class U>
    requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
  Ref(U* object) : _object(object), _life(object ? object->LifeToken() : std::weak_ptr<const void>{}) {}  // NOLINT
  template <class U>
    requires std::derived_from<U, Object> && std::convertible_to<U*, T*>
  Ref(U& object) : Ref(&object) {}  // NOLINT
  template <class U>
  Ref(const Ref<U>& other) : _object(other.Get()), _life(other._life) {}  // NOLINT

  T* Get() const { return _life.expired() ? nullptr : _object; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  template <class U>
  friend class Ref;
  T* _object = nullptr;
  std::weak_ptr<const void> _life;
};

}  // namespace Engine
