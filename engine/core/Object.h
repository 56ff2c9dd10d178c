#pragma once
#include <concepts>
#include <memory>
#include <stdexcept>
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

// What a reference can refer to: an object, a part of one that lives as long as its scene object (a transform),
// or an interface that either implements.
template <class U>
concept Referable = std::derived_from<U, Object> || requires(const U& part) { part.gameObject().LifeToken(); };

// A weak reference to an object, to a transform, or to an interface that an object implements: false once the
// object is destroyed. Whoever holds one across frames reaches the object through it, and checks it
// (`if (Type* live = ref.Get())`) where the object may be gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  template <Referable U>
    requires std::convertible_to<U*, T*>
  Ref(U* object) : _object(object), _life(object ? LifeOf(*object) : std::weak_ptr<const void>{}) {}  // NOLINT
  template <Referable U>
    requires std::convertible_to<U*, T*>
  Ref(U& object) : Ref(&object) {}  // NOLINT
  template <class U>
  Ref(const Ref<U>& other) : _object(other.Get()), _life(other._life) {}  // NOLINT

  // The object, or null once it is gone.
  T* Get() const { return _life.expired() ? nullptr : _object; }
  // The object, which must still be there: using a reference to an object that is gone (or to none) throws
  // std::logic_error instead of reaching freed memory.
  T* operator->() const { return &Live(); }
  T& operator*() const { return Live(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  template <class U>
  friend class Ref;
  template <class U>
  static std::weak_ptr<const void> LifeOf(const U& object) {
    if constexpr (std::derived_from<U, Object>) {
      return object.LifeToken();
    } else {
      return object.gameObject().LifeToken();
    }
  }
  T& Live() const {
    T* object = Get();
    if (!object) throw std::logic_error("a reference to an object that is gone (or to none) was used");
    return *object;
  }
  T* _object = nullptr;
  std::weak_ptr<const void> _life;
};

}  // namespace Engine
