#pragma once

namespace Valdrenn::Gameplay {

// What a pooled object does each time it comes out of its pool, right after it was activated.
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void OnObjectSpawn() = 0;
};

}  // namespace Valdrenn::Gameplay
