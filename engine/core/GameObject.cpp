/*
 * Changes an object's own state first and then tells its World, which decides from that state
 * which lifecycle hooks run.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  if (!_activeSelf) return false;
  const Transform* parent = _transform.parent();
  // Climbs to the root, so one inactive ancestor is enough to give false.
  return parent == nullptr || parent->gameObject().activeInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _world->ActivationChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  // Set before Register, which may run Awake at once, and transform() and name() go through this
  // pointer.
  attached._gameObject = this;
  _components.push_back(std::move(component));
  _world->Register(*this, attached);
}

void GameObject::ParentChanged() { _world->ActivationChanged(*this); }

Transform& Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name(); }

}  // namespace Engine
