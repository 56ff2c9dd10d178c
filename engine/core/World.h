#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace Engine {

// Every scene object of the running engine and the lifecycle calls over them.
class World {
 public:
  static World& Current();

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const TemplatePtr& recipe, Vector3 position = {}, float rotation = 0,
                          Transform* parent = nullptr);
  // A fresh copy of an object, built from the template it was built from.
  GameObject& Instantiate(const GameObject& original, Vector3 position, float rotation = 0);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Keeps a root object (and its children) alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // The first active object with this name, or null.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& object : _objects) {
      if (object->_destroyRequested || (!includeInactive && !object->activeInHierarchy())) continue;
      if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // Every component of type T (or a subtype) on the active objects, by the objects' creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& object : _objects) {
      if (object->_destroyRequested || (!includeInactive && !object->activeInHierarchy())) continue;
      for (T* component : object->GetComponents<T>()) found.push_back(component);
    }
    return found;
  }
  std::size_t objectCount() const { return _objects.size(); }

  // While a build scope is open, new objects wait; when the outermost scope closes, their components get
  // `Awake` and `OnEnable` in creation order. Scene builders and `Instantiate` build inside one.
  class BuildScope {
   public:
    explicit BuildScope(World& world);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& _world;
  };

  // While a walk scope is open the world is walking its objects (the runtime holds one over the starts, updates,
  // routine resumes and late updates of a frame, and the world one over every `Awake`, `OnEnable`, `OnDisable` and
  // `OnDestroy` it runs, and so over every event raised in them): nothing may then free or reorder what is walked.
  // `RemoveDestroyed` and `DestroySceneObjects` refuse to run; `Destroy` waits for the end of the frame.
  class WalkScope {
   public:
    explicit WalkScope(World& world);
    ~WalkScope();
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

   private:
    World& _world;
  };
  bool walking() const { return _walkDepth > 0; }

  // The frame steps, in the order the runtime calls them.
  void RunPendingStarts();
  void RunUpdates();
  void RunLateUpdates();
  // Removes what was destroyed this frame.
  void RemoveDestroyed();
  // Destroys every object that is not long-lived, at once (a scene swap).
  void DestroySceneObjects();

 private:
  friend class GameObject;
  friend class Behaviour;
  void Register(GameObject& object, Component& component);
  void ActivationChanged(GameObject& root);
  void Wake(GameObject& object);
  void Enable(Component& component);
  void Disable(Component& component);
  void Deactivate(GameObject& object);
  void EnabledChanged(Behaviour& behaviour);
  void FinishBuild();
  void MarkDestroyed(GameObject& object);
  void DiscardFrom(std::size_t firstObject);

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Behaviour*> _updates;  // started behaviours by (order, creation)
  std::vector<Behaviour*> _pendingStarts;
  std::vector<GameObject*> _awaitingBuild;
  std::vector<Component*> _destroyQueue;
  std::vector<GameObject*> _destroyObjects;
  std::uint64_t _nextSequence = 1;
  int _buildDepth = 0;
  int _walkDepth = 0;
};

// The engine-wide forms used by game code.
inline GameObject& Instantiate(const TemplatePtr& recipe, Vector3 position = {}, float rotation = 0,
                               Transform* parent = nullptr) {
  return World::Current().Instantiate(recipe, position, rotation, parent);
}
inline GameObject& Instantiate(const GameObject& original, Vector3 position, float rotation = 0) {
  return World::Current().Instantiate(original, position, rotation);
}
inline void Destroy(GameObject& object) { World::Current().Destroy(object); }
inline void Destroy(Component& component) { World::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject& object) { World::Current().DontDestroyOnLoad(object); }

}  // namespace Engine
