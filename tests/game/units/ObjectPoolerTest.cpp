/*
 * Pins how the pooler hands out, copies and takes back objects under a tag. Spawns come from the
 * head of a queue and returns go to its tail, but the last queued object stays behind, and a spawn
 * that finds only that one gets a fresh copy instead. Pooled counts its spawn calls, so the tests
 * can tell a reused object from a new one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "game/units/lane/IPooledObject.h"
#include "game/units/lane/ObjectPooler.h"

namespace Valdrenn::Gameplay {
namespace {

struct Pooled final : Engine::Component, IPooledObject {
  int spawns = 0;
  void OnObjectSpawn() override { ++spawns; }
};

struct OtherKind final : Engine::Component, IPooledObject {
  void OnObjectSpawn() override {}
};

class ObjectPoolerTest : public ::testing::Test {
 protected:
  // Registers "Rock" with `size` copies and gives them in queue order.
  std::vector<Pooled*> Register(int size) {
    pooler.AddPool("Rock", rock, size);
    return Rocks();
  }
  // Every rock made so far, in creation order.
  std::vector<Pooled*> Rocks() { return runtime.world().FindObjectsOfType<Pooled>(true); }
  Pooled* Spawn() { return pooler.SpawnFromPool("Rock", {1, 2, 0}, 0).GetComponent<Pooled>(); }

  // Declared first because the pooler below is created in its world while the members are
  // initialised.
  Engine::Runtime runtime;
  ObjectPooler& pooler = runtime.world().CreateGameObject("ObjectPooler").AddComponent<ObjectPooler>();
  Engine::TemplatePtr rock =
      Engine::MakeTemplate("Rock", [](Engine::GameObject& object) { object.AddComponent<Pooled>(); });
};

TEST_F(ObjectPoolerTest, AQueueNeverHandsOutItsLastObject) {
  const std::vector<Pooled*> one = Register(1);
  ASSERT_EQ(one.size(), 1u);
  for (int spawn = 0; spawn < 3; ++spawn) {
    Pooled* copy = Spawn();
    EXPECT_NE(copy, one[0]);
    EXPECT_EQ(copy->gameObject().name(), "Rock");
    EXPECT_TRUE(copy->gameObject().activeSelf());
    EXPECT_EQ(copy->transform().position(), (Engine::Vector3{1, 2, 0}));
    // Each copy hears OnObjectSpawn once, while the kept object stays inactive with a count of 0.
    EXPECT_EQ(copy->spawns, 1);
  }
  EXPECT_FALSE(one[0]->gameObject().activeSelf());
  EXPECT_EQ(one[0]->spawns, 0);
  EXPECT_EQ(pooler.QueuedCount("Rock"), 1u);
}

TEST_F(ObjectPoolerTest, SpawnsTakeTheHeadUntilOneIsLeftThenCopyIt) {
  const std::vector<Pooled*> abc = Register(3);
  EXPECT_EQ(Spawn(), abc[0]);
  EXPECT_EQ(Spawn(), abc[1]);
  // The first two rocks are gone and the third alone is queued, so this spawn makes a fourth.
  Pooled* copy = Spawn();
  EXPECT_NE(copy, abc[2]);
  EXPECT_EQ(Rocks().size(), 4u);
  EXPECT_EQ(pooler.QueuedCount("Rock"), 1u);
}

TEST_F(ObjectPoolerTest, ReturnedObjectsAreReusedInTheOrderTheyCameBack) {
  const std::vector<Pooled*> abc = Register(3);
  Pooled* a = Spawn();
  Pooled* b = Spawn();
  pooler.ReturnToPool(a->gameObject());
  pooler.ReturnToPool(b->gameObject());
  EXPECT_FALSE(a->gameObject().activeSelf());
  // The queue is now c, a, b. Two spawns take c and a; b is then the last one and is copied
  // instead of handed out.
  EXPECT_EQ(Spawn(), abc[2]);
  EXPECT_EQ(Spawn(), a);
  EXPECT_EQ(a->spawns, 2);
  Pooled* copyOfB = Spawn();
  EXPECT_NE(copyOfB, b);
  EXPECT_EQ(pooler.QueuedCount("Rock"), 1u);
}

TEST_F(ObjectPoolerTest, TheFirstRegistrationOfATagWins) {
  Register(2);
  const Engine::TemplatePtr other =
      Engine::MakeTemplate("Other", [](Engine::GameObject& object) { object.AddComponent<OtherKind>(); });
  pooler.AddPool("Rock", other, 5);
  // The second registration is ignored whole: the queue stays at 2, not 5 or 7, and no OtherKind
  // is ever built.
  EXPECT_EQ(pooler.QueuedCount("Rock"), 2u);
  EXPECT_NE(Spawn(), nullptr);
  EXPECT_TRUE(runtime.world().FindObjectsOfType<OtherKind>(true).empty());
}

TEST_F(ObjectPoolerTest, AFirstSpawnWithItsOwnTemplateMakesElevenCopies) {
  const std::size_t before = runtime.world().objectCount();
  Engine::GameObject& first = pooler.SpawnFromPool("Rock", {}, 0, rock);
  // Eleven objects are the one handed out plus ten left in the queue.
  EXPECT_EQ(runtime.world().objectCount(), before + 11);
  EXPECT_EQ(first.name(), "Rock");
  EXPECT_EQ(first.GetComponent<Pooled>()->spawns, 1);
  EXPECT_EQ(pooler.QueuedCount("Rock"), 10u);
  pooler.SpawnFromPool("Rock", {}, 0, rock);
  EXPECT_EQ(runtime.world().objectCount(), before + 11) << "the second spawn takes from the queue";
}

TEST_F(ObjectPoolerTest, ASpawnWithNothingToCopyIsRefused) {
  const std::size_t before = runtime.world().objectCount();
  EXPECT_THROW(pooler.SpawnFromPool("Unknown", {}, 0), std::invalid_argument);
  // The refusal has to come before any object is created, so the world's count stays the same.
  EXPECT_EQ(runtime.world().objectCount(), before);
}

}  // namespace
}  // namespace Valdrenn::Gameplay
