/*
 * Hands out and takes back ready-made game objects, kept in one queue per tag. AddPool fills a
 * queue with inactive copies, SpawnFromPool activates an object and tells it so, and ReturnToPool
 * puts it back. The object's name is the only link from an object to its queue, so it must still
 * equal the tag when the object comes back.
 */
#include "game/units/lane/ObjectPooler.h"

#include <set>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/units/lane/IPooledObject.h"

namespace Valdrenn::Gameplay {

void ObjectPooler::Awake() { Instance = this; }

void ObjectPooler::OnDestroy() {
  // A newer pooler may already have replaced this one in Awake; its pointer must survive the old
  // one's end.
  if (Instance == this) Instance = nullptr;
}

Engine::GameObject& ObjectPooler::MakeCopy(const Engine::TemplatePtr& objectTemplate, const std::string& name,
                                           Engine::Vector3 position, float rotation) {
  Engine::GameObject& copy = Engine::Instantiate(objectTemplate, position, rotation);
  copy.SetName(name);
  return copy;
}

std::queue<Engine::GameObject*> ObjectPooler::MakeQueue(const Engine::TemplatePtr& objectTemplate,
                                                         const std::string& name, int size) {
  std::queue<Engine::GameObject*> queue;
  for (int i = 0; i < size; ++i) {
    Engine::GameObject& copy = MakeCopy(objectTemplate, name, {}, 0);
    copy.SetActive(false);
    queue.push(&copy);
  }
  return queue;
}

void ObjectPooler::AddPool(const std::string& tag, const Engine::TemplatePtr& objectTemplate, int size) {
  // Covers tags queued on the fly too, and keeps a tag from appearing twice in _pools, as the
  // search in SpawnFromPool expects.
  if (_poolDictionary.contains(tag)) return;
  _pools.emplace_back(tag, objectTemplate, size);
  _poolDictionary.emplace(tag, MakeQueue(objectTemplate, tag, size));
}

Engine::GameObject& ObjectPooler::SpawnFromPool(const std::string& tag, Engine::Vector3 position, float rotation,
                                                const Engine::TemplatePtr& spawnObject) {
  Engine::GameObject* spawned = nullptr;
  const auto found = _poolDictionary.find(tag);
  // At least two must wait for one to leave: with 3 queued this takes the front and leaves 2, with
  // 1 queued the next branch copies it and the queue stays at 1.
  if (found != _poolDictionary.end() && found->second.size() >= 2) {
    spawned = found->second.front();
    found->second.pop();
    spawned->transform().SetPosition(position);
    spawned->transform().SetRotation(rotation);
  } else if (found != _poolDictionary.end() && !found->second.empty()) {
    spawned = &Engine::Instantiate(*found->second.front(), position, rotation);
    // ReturnToPool looks the queue up by name, so the copy later joins this queue and makes it
    // longer.
    spawned->SetName(tag);
  } else if (found != _poolDictionary.end()) {
    // Registered with size 0: nothing to copy but the registered template.
    for (const Pool& pool : _pools) {
      if (pool.tag == tag) spawned = &MakeCopy(pool.objectTemplate, tag, position, rotation);
    }
  } else {
    if (!spawnObject) throw std::invalid_argument("no pool \"" + tag + "\" and no template to make one");
    spawned = &MakeCopy(spawnObject, spawnObject->name, position, rotation);
    _poolDictionary.emplace(spawnObject->name, MakeQueue(spawnObject, spawnObject->name, ON_THE_FLY_POOL_SIZE));
  }
  spawned->SetActive(true);
  // Comes after placing and activation, since OnObjectSpawn may read the transform, as Projectile
  // does for its direction.
  if (auto* pooled = spawned->GetComponent<IPooledObject>()) pooled->OnObjectSpawn();
  return *spawned;
}

void ObjectPooler::ReturnToPool(Engine::GameObject& objectToReturn) {
  objectToReturn.SetActive(false);
  const auto found = _poolDictionary.find(objectToReturn.name());
  if (found == _poolDictionary.end()) {
    Engine::Log::Error("No pool for \"" + objectToReturn.name() + "\"; the object stays hidden");
    return;
  }
  found->second.push(&objectToReturn);
}

std::size_t ObjectPooler::QueuedCount(const std::string& tag) const {
  const auto found = _poolDictionary.find(tag);
  return found == _poolDictionary.end() ? 0 : found->second.size();
}

std::string ObjectPooler::Fault() const {
  // One set for all the queues, so an object waiting in two different pools is reported as well.
  std::set<const Engine::GameObject*> waiting;
  for (const auto& [tag, queue] : _poolDictionary) {
    std::queue<Engine::GameObject*> copy = queue;
    for (; !copy.empty(); copy.pop()) {
      const Engine::GameObject* object = copy.front();
      if (object->activeSelf()) return "an active " + tag + " waits in its pool";
      if (!waiting.insert(object).second) return "a " + tag + " waits twice in its pool";
    }
  }
  return "";
}

}  // namespace Valdrenn::Gameplay
