/*
 * Drives scene loading through a whole Runtime, stepping frames by hand and reading the outcome
 * from the active scene, from lookups by object name and from a shared log. Two scene builders are
 * registered before each test, and the Recorder components they add write to that log as their
 * callbacks run, so teardown and building can be compared as one ordered list.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "tests/engine/core/Recorder.h"

namespace Engine {
namespace {

using Testing::Recorder;
using Log = std::vector<std::string>;

class SceneTest : public ::testing::Test {
 protected:
  Runtime runtime;
  World& world = runtime.world();
  SceneManager& scenes = runtime.scenes();
  Log log;

  void SetUp() override {
    scenes.Register(0, "Startup", [this] {
      GameObject& keeper = world.CreateGameObject("Keeper");
      keeper.AddComponent<Recorder>(log, "keeper");
      DontDestroyOnLoad(keeper);
      world.CreateGameObject("StartupOnly").AddComponent<Recorder>(log, "startup");
    });
    scenes.Register(1, "Menu", [this] {
      world.CreateGameObject("Controller").AddComponent<Recorder>(log, "controller");
      world.CreateGameObject("Army").AddComponent<Recorder>(log, "army");
    });
  }
};

TEST_F(SceneTest, ALoadSwapsAtTheEndOfTheFrameKeepingLongLivedObjects) {
  scenes.LoadScene(0);
  runtime.Step();
  // Building scene 0 has already logged its own wake-up calls; dropping them leaves only the load
  // under test.
  log.clear();

  auto operation = scenes.LoadSceneAsync(1);
  EXPECT_FALSE(operation->isDone);
  EXPECT_EQ(scenes.GetActiveScene().buildIndex, 0);
  runtime.Step();
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(scenes.GetActiveScene().buildIndex, 1);
  EXPECT_EQ(scenes.GetActiveScene().name, "Menu");
  EXPECT_NE(world.Find("Keeper"), nullptr);
  EXPECT_EQ(world.Find("StartupOnly"), nullptr);
  // The outgoing scene still gets its full Update and LateUpdate before the swap. The keeper shows
  // no OnDisable or OnDestroy because it stays, and the new objects have no Update yet because
  // their first frame is the next one.
  EXPECT_EQ(log, (Log{"keeper.Update", "startup.Update", "keeper.LateUpdate", "startup.LateUpdate",
                      "startup.OnDisable", "startup.OnDestroy", "controller.Awake", "controller.OnEnable",
                      "army.Awake", "army.OnEnable"}))
      << "the old scene is gone before the new one is built, in builder order";
}

TEST_F(SceneTest, OnlyTheLastRequestOfAFrameIsLoadedAndEveryRequestCompletes) {
  scenes.LoadScene(1);
  auto first = scenes.LoadSceneAsync(0);
  auto second = scenes.LoadSceneAsync(1);
  runtime.Step();
  EXPECT_TRUE(first->isDone);
  EXPECT_TRUE(second->isDone);
  EXPECT_EQ(scenes.GetActiveScene().buildIndex, 1);
  // Had scene 0 been built even briefly, its Keeper would have outlived the swap, so its absence
  // shows that builder never ran.
  EXPECT_EQ(world.Find("Keeper"), nullptr);
}

}  // namespace
}  // namespace Engine
