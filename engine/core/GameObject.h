#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace Engine {

// A scene object: a name, an active flag, a transform and components. Made by `World::CreateGameObject` or
// `Instantiate`, removed by `Destroy` at the end of the frame.
class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  World& world() const { return *_world; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool destroyed() const { return _destroyRequested; }
  // The template this object was built from, or null for an object made by hand.
  const TemplatePtr& sourceTemplate() const { return _template; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  // The first component of type T (or a subtype), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
      if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
  }
  // This object's component or the first one found depth-first in its children.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Transform* child : _transform.children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);
  void ParentChanged();

  World* _world;
  std::string _name;
  Transform _transform{*this};
  std::vector<std::unique_ptr<Component>> _components;
  TemplatePtr _template;
  std::uint64_t _sequence = 0;
  bool _activeSelf = true;
  bool _awaitingBuild = false;  // made inside a build; its components wake when the build ends
  bool _destroyRequested = false;
  bool _longLived = false;
  bool _activeCache = true;  // activeInHierarchy as of the last activation change
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace Engine
