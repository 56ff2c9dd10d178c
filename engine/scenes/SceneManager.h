#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class World;

struct Scene {
  int buildIndex = -1;
  std::string name;
};

// The progress of a background scene load: done once the new scene has been swapped in.
struct AsyncOperation {
  bool isDone = false;
};

// Scenes by build index, each made by a builder (the work a scene editor would do). A load swaps at the end of
// the frame: every object that is not long-lived is destroyed, then the new scene is built in builder order.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  static SceneManager& Current();

  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void Register(int buildIndex, std::string name, Builder builder);
  // Asks for a scene; a later request in the same frame replaces an earlier one.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads a scene now (at launch, or from a test); never from inside a frame's walk (see `World::WalkScope`).
  void LoadScene(int buildIndex);
  const Scene& GetActiveScene() const { return _active; }
  bool HasScene(int buildIndex) const { return _builders.contains(buildIndex); }

  // Frame step 7: swaps in the scene asked for, if any.
  void SwapPending();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  World& _world;
  std::map<int, Entry> _builders;
  Scene _active;
  int _pendingIndex = -1;
  std::vector<std::shared_ptr<AsyncOperation>> _waiting;  // every request since the last swap
};

}  // namespace Engine
