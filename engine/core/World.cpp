/*
 * Creates, wakes, updates and frees scene objects. One list owns the objects in creation order;
 * the lists for waiting builds, pending starts, updates and destruction hold bare pointers, so
 * entries must leave them before their target is freed. A behaviour passes from Enable to the
 * pending starts, and from there into the sorted update list. Each object also caches the activity
 * its hooks were last told of, which is compared with the hierarchy's present answer to decide who
 * is woken or deactivated. Destroy only marks and queues; RemoveDestroyed runs the last hooks and
 * frees.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/check/Check.h"
#include "engine/routines/Scheduler.h"

namespace Engine {

namespace {
World* current = nullptr;

// The lower order wins and creation breaks ties: (0, 9) runs before (5, 2), but (0, 2) runs before
// (0, 9).
bool RunsBefore(int orderA, std::uint64_t seqA, int orderB, std::uint64_t seqB) {
  return orderA != orderB ? orderA < orderB : seqA < seqB;
}

// Visits a parent before its children. The child list is read after the visit, so children the
// visit itself attached are walked too.
template <class F>
void ForSubtree(GameObject& root, F&& visit) {
  visit(root);
  // Children may be re-parented by a hook; walk a copy.
  const std::vector<Transform*> children = root.transform().children();
  for (Transform* child : children) ForSubtree(child->gameObject(), visit);
}
}  // namespace

World& World::Current() {
  Require(current != nullptr, "no engine Runtime exists");
  return *current;
}

World::World() { current = this; }

World::~World() {
  // Objects go without hooks: the run is over.
  _updates.clear();
  // Bare pointers are dropped before the objects they point to. `current` is cleared last, so a
  // destructor run by `_objects.clear()` can still reach the world.
  _pendingStarts.clear();
  _objects.clear();
  current = nullptr;
}

World::BuildScope::BuildScope(World& world) : _world(world) { ++_world._buildDepth; }

// Scopes nest by count: closing an inner one (2 to 1) wakes nothing, and the outermost (1 to 0)
// wakes the whole queue.
World::BuildScope::~BuildScope() {
  if (--_world._buildDepth == 0) _world.FinishBuild();
}

World::WalkScope::WalkScope(World& world) : _world(world) { ++_world._walkDepth; }

World::WalkScope::~WalkScope() { --_world._walkDepth; }

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& created = *object;
  created._sequence = _nextSequence++;
  created._activeCache = false;
  _objects.push_back(std::move(object));
  if (parent) {
    // Linked directly, so creation counts no transform change and tells no watcher.
    created._transform._parent = parent;
    parent->_children.push_back(&created._transform);
  }
  if (_buildDepth > 0) {
    created._awaitingBuild = true;
    _awaitingBuild.push_back(&created);
  } else {
    // Outside a build the cache is right from the start, so a component added later wakes at once
    // in Register.
    created._activeCache = created.activeInHierarchy();
  }
  return created;
}

GameObject& World::Instantiate(const TemplatePtr& recipe, Vector3 position, float rotation, Transform* parent) {
  Require(recipe != nullptr, "Instantiate of a null template");
  BuildScope scope(*this);
  // Index of the first object this call makes. Objects are only appended during a build, so on
  // failure everything from here on belongs to it.
  const std::size_t first = _objects.size();
  GameObject& object = CreateGameObject(recipe->name, parent);
  object._template = recipe;
  object.transform().SetPosition(position);
  object.transform().SetRotation(rotation);
  try {
    recipe->build(object);
  } catch (...) {
    // Must happen before `scope` closes, or FinishBuild would wake the half-built objects.
    DiscardFrom(first);
    throw;
  }
  return object;
}

// The copy is made as a root, whatever parent the original has.
GameObject& World::Instantiate(const GameObject& original, Vector3 position, float rotation) {
  return Instantiate(original._template, position, rotation);
}

// What a build made is taken back at once and without hooks: its objects still wait for the build to end, so none
// has woken. Routines it started stop; it leaves no place in a queue or under an object made before it.
void World::DiscardFrom(std::size_t firstObject) {
  const auto made = _objects.begin() + static_cast<std::ptrdiff_t>(firstObject);
  std::vector<const GameObject*> discarded;
  for (auto it = made; it != _objects.end(); ++it) discarded.push_back(it->get());
  // Sorted by address for the binary search in `isDiscarded`.
  std::sort(discarded.begin(), discarded.end());
  auto isDiscarded = [&](const GameObject& object) {
    return std::binary_search(discarded.begin(), discarded.end(), &object);
  };
  for (auto it = made; it != _objects.end(); ++it) {
    GameObject& object = **it;
    for (const auto& component : object._components) Scheduler::Current().StopAll(component.get());
    // Only links that cross between discarded and kept objects need cutting; a kept child of a
    // discarded parent becomes a root.
    if (Transform* parent = object.transform().parent(); parent && !isDiscarded(parent->gameObject())) {
      std::erase(parent->_children, &object.transform());
    }
    for (Transform* child : object.transform().children()) {
      if (!isDiscarded(child->gameObject())) child->_parent = nullptr;
    }
  }
  // The queues are filtered before `_objects` shrinks, because the tests still read the objects.
  // With 7 objects and `firstObject` 4, those at 4, 5 and 6 go.
  std::erase_if(_awaitingBuild, [&](const GameObject* object) { return isDiscarded(*object); });
  std::erase_if(_destroyObjects, [&](const GameObject* object) { return isDiscarded(*object); });
  std::erase_if(_destroyQueue, [&](const Component* component) { return isDiscarded(component->gameObject()); });
  _objects.erase(made, _objects.end());
}

// A hook that opens and closes its own build scope enters here again. The inner call walks the
// queue from the start and clears it, so the outer loop then finds size 0 and stops; the flags
// checked in Wake keep finished components from being hooked again.
void World::FinishBuild() {
  WalkScope hooks(*this);
  // Components added while waking may build more objects; those join the end of the queue.
  for (std::size_t i = 0; i < _awaitingBuild.size(); ++i) {
    GameObject& object = *_awaitingBuild[i];
    object._awaitingBuild = false;
    // An inactive object leaves the queue with its cache still false, so ActivationChanged can
    // wake it later.
    if (object._destroyRequested || !object.activeInHierarchy()) continue;
    object._activeCache = true;
    Wake(object);
  }
  _awaitingBuild.clear();
}

// Wake finds the component through the object's list, so it must already be in `_components` when
// this is called.
void World::Register(GameObject& object, Component& component) {
  component._sequence = _nextSequence++;
  if (object._awaitingBuild || !object._activeCache) return;
  WalkScope hooks(*this);
  Wake(object);
}

// Each component gets Awake and then OnEnable before the next one gets Awake. Flags are set before
// the hooks, so a nested Wake skips what is under way, and the index loop survives a hook adding
// components.
void World::Wake(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    if (!component._awakened) {
      component._awakened = true;
      component.Awake();
    }
    if (!object._activeCache) return;  // a hook deactivated the object
    if (component.EnabledSelf() && !component._enabledHooked) Enable(component);
    if (!object._activeCache) return;
  }
}

// `_pendingStart` prevents duplicates: enabled, disabled and enabled again before its start, a
// behaviour is queued once.
void World::Enable(Component& component) {
  component._enabledHooked = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && !behaviour->_started &&
                                                               !behaviour->_pendingStart) {
    behaviour->_pendingStart = true;
    _pendingStarts.push_back(behaviour);
  }
  component.OnEnable();
}

void World::Disable(Component& component) {
  component._enabledHooked = false;
  component.OnDisable();
}

// Routines stop after OnDisable, so one started there stops too. `_awakened` and `_started` stay
// set, so reactivation brings OnEnable without a second Awake or Start.
void World::Deactivate(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    if (component._enabledHooked) Disable(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) Scheduler::Current().StopAll(behaviour);
  }
}

void World::ActivationChanged(GameObject& root) {
  WalkScope hooks(*this);
  ForSubtree(root, [this](GameObject& object) {
    if (object._awaitingBuild || object._destroyRequested) return;
    const bool active = object.activeInHierarchy();
    if (active == object._activeCache) return;
    // Stored before the hooks run, since Wake rereads it to notice that a hook switched the object
    // off again.
    object._activeCache = active;
    if (active) {
      Wake(object);
    } else {
      Deactivate(object);
    }
  });
}

void World::EnabledChanged(Behaviour& behaviour) {
  GameObject& object = behaviour.gameObject();
  if (object._awaitingBuild || !object._activeCache || behaviour._destroyRequested) return;
  WalkScope hooks(*this);
  if (behaviour._enabled && !behaviour._enabledHooked) {
    // Reached when an earlier component's hook enables this one before Wake gets to it; Wake then
    // skips it.
    if (!behaviour._awakened) {
      behaviour._awakened = true;
      behaviour.Awake();
    }
    Enable(behaviour);
  } else if (!behaviour._enabled && behaviour._enabledHooked) {
    Disable(behaviour);
  }
}

void World::Destroy(GameObject& object) {
  if (object._destroyRequested) return;
  MarkDestroyed(object);
  // Only the top object is queued; its descendants are marked and reached through it.
  _destroyObjects.push_back(&object);
}

void World::MarkDestroyed(GameObject& object) {
  ForSubtree(object, [](GameObject& each) {
    each._destroyRequested = true;
    for (auto& component : each._components) component->_destroyRequested = true;
  });
}

void World::Destroy(Component& component) {
  if (component._destroyRequested) return;
  component._destroyRequested = true;
  _destroyQueue.push_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  // The whole tree is marked, so a child detached later still survives a scene swap as a root.
  ForSubtree(*root, [](GameObject& each) { each._longLived = true; });
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& object : _objects) {
    if (!object->_destroyRequested && object->name() == name && object->activeInHierarchy()) return object.get();
  }
  return nullptr;
}

void World::RunPendingStarts() {
  std::vector<Behaviour*> starting;
  // Behaviours enabled by a Start go into the emptied list and wait for the next call.
  starting.swap(_pendingStarts);
  std::sort(starting.begin(), starting.end(), [](const Behaviour* a, const Behaviour* b) {
    return RunsBefore(a->ExecutionOrder(), a->_sequence, b->ExecutionOrder(), b->_sequence);
  });
  for (Behaviour* behaviour : starting) {
    // Cleared before the check, so a behaviour skipped for being disabled can be queued again when
    // enabled.
    behaviour->_pendingStart = false;
    if (behaviour->_destroyRequested || behaviour->_started || !behaviour->isActiveAndEnabled()) continue;
    behaviour->_started = true;
    const int order = behaviour->ExecutionOrder();
    // Finds the first entry that runs after this one: with (0, 3), (0, 8), (5, 2) present, (0, 6)
    // goes in at index 1.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), behaviour, [order](const Behaviour* b, const Behaviour* e) {
      return RunsBefore(order, b->_sequence, e->ExecutionOrder(), e->_sequence);
    });
    _updates.insert(at, behaviour);
    behaviour->Start();
  }
}

void World::RunUpdates() {
  // Behaviours only join this list in RunPendingStarts and leave it in RemoveDestroyed, so indices stay valid.
  for (Behaviour* behaviour : _updates) {
    // A disabled behaviour keeps its place in the list and is passed over, even when an earlier
    // Update in this pass disabled it.
    if (behaviour->_enabledHooked) behaviour->Update();
  }
}

void World::RunLateUpdates() {
  for (Behaviour* behaviour : _updates) {
    if (behaviour->_enabledHooked) behaviour->LateUpdate();
  }
}

void World::RemoveDestroyed() {
  Require(!walking(),
          "World::RemoveDestroyed while the world walks its objects (from a Start, Update, LateUpdate, routine, Awake, "
          "OnEnable, OnDisable or OnDestroy, or an event raised in one) would free what is walked; use Destroy, which "
          "takes effect at the end of the frame");
  while (!_destroyObjects.empty() || !_destroyQueue.empty()) {
    std::vector<GameObject*> roots;
    roots.swap(_destroyObjects);
    std::vector<Component*> components;
    components.swap(_destroyQueue);

    // A component that never woke gets no OnDestroy, and one not currently enabled gets no
    // OnDisable.
    auto retire = [](Component& component) {
      if (component._enabledHooked) {
        component._enabledHooked = false;
        component.OnDisable();
      }
      if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) Scheduler::Current().StopAll(behaviour);
      if (component._awakened) component.OnDestroy();
    };
    {
      WalkScope hooks(*this);
      for (GameObject* root : roots) {
        ForSubtree(*root, [&](GameObject& object) {
          for (std::size_t i = 0; i < object._components.size(); ++i) retire(*object._components[i]);
        });
      }
      for (Component* component : components) {
        // A component whose object is going too was retired in the object pass.
        if (!component->gameObject()._destroyRequested) retire(*component);
      }
    }

    auto gone = [](const Behaviour* b) { return b->_destroyRequested; };
    std::erase_if(_updates, gone);
    std::erase_if(_pendingStarts, gone);
    // Destroy queues a component at most once, so no pointer here is read after its erase frees
    // it.
    for (Component* component : components) {
      if (component->gameObject()._destroyRequested) continue;
      std::erase_if(component->gameObject()._components,
                    [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    }
    for (GameObject* root : roots) {
      if (Transform* parent = root->transform().parent(); parent && !parent->gameObject()._destroyRequested) {
        std::erase(parent->_children, &root->transform());
      }
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& object) { return object->_destroyRequested; });
  }
}

void World::DestroySceneObjects() {
  for (const auto& object : _objects) {
    // Only roots are judged: a child shares its root's fate, whatever its own mark. Destroy leaves
    // `_objects` untouched, so the loop stays valid.
    if (!object->_longLived && !object->transform().parent()) Destroy(*object);
  }
  RemoveDestroyed();
}

}  // namespace Engine
