/*
 * Keeps scene builders by build index and swaps the world's objects from one scene to the next.
 * `LoadSceneAsync` only records the wanted index and hands out an operation; `SwapPending`, which
 * `Runtime::Frame` calls once the world's walk has closed, does the load and then marks the
 * waiting operations done. `LoadScene` swaps on the spot: scene objects are destroyed, the active
 * scene is set, then the builder runs.
 */
#include "engine/scenes/SceneManager.h"

#include <stdexcept>

#include "engine/check/Check.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
SceneManager* current = nullptr;
}

SceneManager& SceneManager::Current() {
  Require(current != nullptr, "no engine Runtime exists");
  return *current;
}

SceneManager::SceneManager(World& world) : _world(world) { current = this; }

SceneManager::~SceneManager() { current = nullptr; }

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  _builders[buildIndex] = Entry{std::move(name), std::move(builder)};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!HasScene(buildIndex)) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  _pendingIndex = buildIndex;
  return _waiting.emplace_back(std::make_shared<AsyncOperation>());
}

void SceneManager::LoadScene(int buildIndex) {
  Require(
      !_world.walking(),
      "SceneManager::LoadScene while the world walks its objects (from a Start, Update, LateUpdate, routine, Awake, "
      "OnEnable, OnDisable or OnDestroy, or an event raised in one) would free what is walked; use LoadSceneAsync, "
      "which swaps at the end of the frame");
  if (!HasScene(buildIndex)) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  _world.DestroySceneObjects();
  const Entry& entry = _builders.at(buildIndex);
  _active = Scene{buildIndex, entry.name};
  World::BuildScope scope(_world);
  entry.builder();
}

void SceneManager::SwapPending() {
  if (_waiting.empty()) return;
  std::vector<std::shared_ptr<AsyncOperation>> done;
  // Emptied before the load, so a request made by the new scene's own builder lands in a fresh
  // list and waits for the next swap.
  done.swap(_waiting);
  LoadScene(_pendingIndex);
  for (const auto& operation : done) operation->isDone = true;
}

}  // namespace Engine
