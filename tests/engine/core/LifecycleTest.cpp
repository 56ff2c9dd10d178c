/*
 * Checks the order in which the world wakes, starts, updates, disables and destroys components,
 * and how templates, transforms and watchers behave along the way. Recorder components append
 * "label.Hook" entries to the fixture's log, and a test compares that log with the exact sequence
 * it expects. Frames advance only through runtime.Step and StepFrames, so what happens at once can
 * be told from what waits for a frame. Many tests clear the log after their setup, so the expected
 * lists begin at the step under test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/Runtime.h"
#include "tests/engine/core/Recorder.h"

namespace Engine {
namespace {

using Testing::Recorder;
using Log = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  Runtime runtime;
  World& world = runtime.world();
  Log log;

  Recorder& Make(const std::string& label, int order = 0, Transform* parent = nullptr) {
    return world.CreateGameObject(label, parent).AddComponent<Recorder>(log, label, order);
  }
  // Picks the entries of one hook in log order. The dot in the suffix matters: without it "Update"
  // would also match "a.LateUpdate".
  Log Only(const std::string& hook) const {
    Log picked;
    for (const auto& entry : log) {
      if (entry.ends_with("." + hook)) picked.push_back(entry);
    }
    return picked;
  }
};

TEST_F(LifecycleTest, BuildScopeWakesInCreationOrderAfterEveryComponentExists) {
  {
    World::BuildScope scope(world);
    GameObject& a = world.CreateGameObject("a");
    a.AddComponent<Recorder>(log, "a1");
    Make("b");
    // Added after b exists, yet a2 wakes before b: the order goes by object first, then by
    // component within the object.
    a.AddComponent<Recorder>(log, "a2");
    EXPECT_TRUE(log.empty()) << "nothing wakes while the build is open";
  }
  EXPECT_EQ(log, (Log{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdateAndUpdatesFollowPriorityThenCreation) {
  // Created out of order on purpose: the priorities 10, -5, 0 and 0 must sort to first, plain1,
  // plain2, late, with the tie settled by creation.
  Make("late", 10);
  Make("first", -5);
  Make("plain1");
  Make("plain2");
  log.clear();
  runtime.StepFrames(2);
  EXPECT_EQ(Only("Start"), (Log{"first.Start", "plain1.Start", "plain2.Start", "late.Start"}));
  const Log order{"first.Update", "plain1.Update", "plain2.Update", "late.Update"};
  Log twice = order;
  twice.insert(twice.end(), order.begin(), order.end());
  EXPECT_EQ(Only("Update"), twice);
  // Compares log positions: the last Start must come before the first Update.
  EXPECT_LT(std::find(log.begin(), log.end(), "late.Start") - log.begin(),
            std::find(log.begin(), log.end(), "first.Update") - log.begin())
      << "every Start of a frame comes before its Updates";
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesOnlyWhenFirstActivated) {
  GameObject* object = nullptr;
  {
    // The open scope holds back waking until the object has been set inactive.
    World::BuildScope scope(world);
    object = &world.CreateGameObject("pooled");
    object->AddComponent<Recorder>(log, "p");
    object->SetActive(false);
  }
  runtime.StepFrames(3);
  EXPECT_TRUE(log.empty());
  object->SetActive(true);
  runtime.Step();
  object->SetActive(false);
  object->SetActive(true);
  // The second activation brings OnEnable but no second Awake. No frame runs after it, so the log
  // ends there.
  EXPECT_EQ(log, (Log{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenAndDisabledBehavioursSkipUpdates) {
  Recorder& parent = Make("parent");
  Recorder& child = Make("child", 0, &parent.transform());
  runtime.Step();
  log.clear();
  parent.gameObject().SetActive(false);
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  EXPECT_TRUE(child.gameObject().activeSelf());
  EXPECT_EQ(log, (Log{"parent.OnDisable", "child.OnDisable"}));
  parent.gameObject().SetActive(true);
  // Drops the OnEnable entries of the reactivation, so the list below begins with the child's own
  // disabling.
  log.clear();
  child.SetEnabled(false);
  runtime.Step();
  EXPECT_EQ(log, (Log{"child.OnDisable", "parent.Update", "parent.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  Recorder& doomed = Make("doomed");
  Make("child", 0, &doomed.transform());
  runtime.Step();
  Ref<Recorder> ref(doomed);
  log.clear();
  // Both objects still get the whole next frame, Update and LateUpdate, before they go. The child
  // goes with its parent, which is why the count falls to 0.
  Destroy(doomed.gameObject());
  EXPECT_TRUE(ref) << "still there until the frame ends";
  runtime.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_EQ(log, (Log{"doomed.Update", "child.Update", "doomed.LateUpdate", "child.LateUpdate", "doomed.OnDisable",
                      "doomed.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiateBuildsAFreshCopyFromTheTemplate) {
  int builds = 0;
  // The recipe runs again for each copy. Instantiating `first` goes back to its template, so
  // `builds` reaches 2 and the copy gets a Shield of its own.
  auto recipe = MakeTemplate("Knight", [&](GameObject& object) {
    ++builds;
    object.AddComponent<Recorder>(log, "k");
    world.CreateGameObject("Shield", &object.transform()).transform().SetLocalPosition({1, 0, 0});
  });
  GameObject& first = Instantiate(recipe, {5, 2, 0});
  GameObject& copy = Instantiate(first, {-5, 0, 0});
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(copy.name(), "Knight");
  EXPECT_EQ(copy.sourceTemplate(), recipe);
  // The shield sits 1 to the right of its knight: 5 + 1 = 6 here and -5 + 1 = -4 for the copy.
  EXPECT_EQ(first.transform().Find("Shield")->position(), (Vector3{6, 2, 0}));
  EXPECT_EQ(copy.transform().Find("Shield")->position(), (Vector3{-4, 0, 0}));
  EXPECT_EQ(Only("Awake").size(), 2u);
}

TEST_F(LifecycleTest, AnInstantiateWhoseBuildThrowsLeavesNothingBehind) {
  GameObject& holder = world.CreateGameObject("holder");
  auto broken = MakeTemplate("Broken", [&](GameObject& object) {
    // A routine that would still wait when the test ends, were it left running.
    object.AddComponent<Recorder>(log, "part").StartCoroutine([]() -> Routine { co_await WaitForSeconds(3600); }());
    world.CreateGameObject("child", &object.transform()).AddComponent<Recorder>(log, "child");
    // Made at the top level, not under the copy, so removing the copy's own tree would not be
    // enough to pass.
    world.CreateGameObject("helper").AddComponent<Recorder>(log, "helper");
    throw std::runtime_error("no such weapon");
  });
  // Catches by hand to check the message too; an Instantiate that returns normally is reported as
  // a failure.
  auto instantiate = [&](Transform* parent) {
    try {
      Instantiate(broken, {}, 0, parent);
      ADD_FAILURE() << "the build's error reaches the caller";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "no such weapon");
    }
  };
  // Counts the holder alone. After three failed builds the one object more is "kept".
  const std::size_t before = world.objectCount();
  instantiate(nullptr);
  instantiate(&holder.transform());
  {
    World::BuildScope scene(world);  // a scene builder's build goes on past the failed copy
    Make("kept");
    instantiate(nullptr);
  }
  runtime.StepFrames(2);
  EXPECT_EQ(log, (Log{"kept.Awake", "kept.OnEnable", "kept.Start", "kept.Update", "kept.LateUpdate", "kept.Update",
                      "kept.LateUpdate"}))
      << "nothing of the broken builds woke or was updated";
  EXPECT_EQ(world.objectCount(), before + 1);
  EXPECT_TRUE(holder.transform().children().empty());
  // The hour-long wait started by the broken build must be gone from the scheduler as well.
  EXPECT_EQ(runtime.scheduler().Count(), 0u);
}

TEST_F(LifecycleTest, TransformsComposeThroughParents) {
  GameObject& parent = world.CreateGameObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalScale({-1, 1, 1});
  GameObject& child = world.CreateGameObject("child", &parent.transform());
  child.transform().SetLocalPosition({2, 1, 0});
  // The parent's x scale of -1 flips the offset: 10 + (-1 × 2) = 8.
  EXPECT_EQ(child.transform().position(), (Vector3{8, 1, 0})) << "a mirrored parent mirrors its children";
  child.transform().SetPosition({0, 0, 0});
  // Placing by world position solves for the local one: (0 - 10) / -1 = 10.
  EXPECT_EQ(child.transform().localPosition(), (Vector3{10, 0, 0}));
  child.transform().SetParent(nullptr);
  EXPECT_EQ(child.transform().position(), (Vector3{0, 0, 0})) << "world position stays on re-parenting";
}

TEST_F(LifecycleTest, AWatcherIsToldOfEachNewPlacementOfItsTransformOnly) {
  struct Watcher final : TransformWatcher {
    std::vector<Vector3> seen;
    void Moved(const Transform& transform) override { seen.push_back(transform.position()); }
  } watcher;
  Transform& parent = world.CreateGameObject("parent").transform();
  Transform& watched = world.CreateGameObject("watched").transform();
  watched.SetWatcher(&watcher);
  watched.SetPosition({1, 2, 0});
  watched.SetLocalPosition({3, 2, 0});
  watched.SetRotation(90);
  watched.SetLocalScale({-1, 1, 1});
  parent.SetPosition({5, 0, 0});
  // With false the local position (3, 2) is kept, so the parent at x = 5 puts the transform at 5 +
  // 3 = 8. That new world position is the third one seen.
  watched.SetParent(&parent, false);
  EXPECT_EQ(watcher.seen, (std::vector<Vector3>{{1, 2, 0}, {3, 2, 0}, {8, 2, 0}}))
      << "placed, placed, not turned nor scaled, not its parent's move, placed under the parent";
  watched.SetWatcher(nullptr);
  watched.SetPosition({0, 0, 0});
  EXPECT_EQ(watcher.seen.size(), 3u);
}

}  // namespace
}  // namespace Engine
