#pragma once
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Vector.h"

namespace Valdrenn::Gameplay {

// Per tag, a first-in first-out queue of inactive copies of one template: fighters, minions, projectiles and
// mana bubbles are taken out and given back instead of being made and destroyed. A queue never hands out its
// last object; it copies it instead, so a pool only grows. Every pooled object is named like its queue's tag.
// Pooled objects live as long as the battle scene; nothing is destroyed during play.
class ObjectPooler : public Engine::Component {
 public:
  struct Pool {
    Pool(std::string poolTag, Engine::TemplatePtr recipe, int initialSize)
        : tag(std::move(poolTag)), objectTemplate(std::move(recipe)), size(initialSize) {}
    const std::string tag;
    const Engine::TemplatePtr objectTemplate;
    const int size;
  };

  // The pooler of the current battle (the last one created).
  static inline ObjectPooler* Instance = nullptr;

  // Makes `size` inactive copies under `tag`; a tag that already has a queue keeps it.
  void AddPool(const std::string& tag, const Engine::TemplatePtr& objectTemplate, int size);
  // An active object placed at `position` with `rotation` (degrees), told it was spawned. `spawnObject` is used
  // only when `tag` has no queue: it then makes that queue (10 copies) under the template's own name. Throws
  // std::invalid_argument for a tag without a queue and without a template.
  Engine::GameObject& SpawnFromPool(const std::string& tag, Engine::Vector3 position, float rotation,
                                    const Engine::TemplatePtr& spawnObject = nullptr);
  // Deactivates the object and queues it again at the tail of the queue named like it. An object of no known
  // queue is deactivated and reported.
  void ReturnToPool(Engine::GameObject& objectToReturn);

  // How many objects wait in the queue of `tag` (0 without one).
  std::size_t QueuedCount(const std::string& tag) const;
  // What must always hold of the queues: every waiting object is inactive and waits once. Empty when it holds,
  // else the first fault found.
  std::string Fault() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static constexpr int ON_THE_FLY_POOL_SIZE = 10;

  static Engine::GameObject& MakeCopy(const Engine::TemplatePtr& objectTemplate, const std::string& name,
                                      Engine::Vector3 position, float rotation);
  static std::queue<Engine::GameObject*> MakeQueue(const Engine::TemplatePtr& objectTemplate, const std::string& name,
                                                   int size);

  std::vector<Pool> _pools;  // every registration through AddPool, in order
  std::map<std::string, std::queue<Engine::GameObject*>> _poolDictionary;
};

}  // namespace Valdrenn::Gameplay
