#include <gtest/gtest.h>

#include "engine/events/Event.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

using Calls = std::vector<std::string>;

TEST(EventTest, TemplateListenersRunFirstAndSurviveRemoveAllListeners) {
  Event<int> onHit;
  Calls calls;
  onHit.AddListener([&](int v) { calls.push_back("runtime1:" + std::to_string(v)); }, Engine::Unowned);
  onHit.AddTemplateListener([&](int v) { calls.push_back("template:" + std::to_string(v)); }, Engine::Unowned);
  onHit.AddListener([&](int v) { calls.push_back("runtime2:" + std::to_string(v)); }, Engine::Unowned);
  onHit.Invoke(7);
  EXPECT_EQ(calls, (Calls{"template:7", "runtime1:7", "runtime2:7"}));
  calls.clear();
  onHit.RemoveAllListeners();
  onHit.Invoke(1);
  EXPECT_EQ(calls, (Calls{"template:1"}));
}

TEST(EventTest, InvocationWalksASnapshot) {
  Event<> onDead;
  Calls calls;
  Event<>::ListenerId second = 0;
  onDead.AddListener(
      [&] {
        calls.push_back("first");
        onDead.AddListener([&] { calls.push_back("added during"); }, Engine::Unowned);
        onDead.RemoveListener(second);
      },
      Engine::Unowned);
  second = onDead.AddListener([&] { calls.push_back("second"); }, Engine::Unowned);
  onDead.Invoke();
  EXPECT_EQ(calls, (Calls{"first", "second"})) << "neither the addition nor the removal changes this call";
  calls.clear();
  onDead.Invoke();
  EXPECT_EQ(calls[0], "first");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "second"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "added during"), 1);
}

TEST(EventTest, ListenersOfDestroyedObjectsAreSkipped) {
  Runtime runtime;
  Event<> onAttack;
  int calls = 0;
  GameObject& listener = runtime.world().CreateGameObject("listener");
  onAttack.AddListener([&] { ++calls; }, listener.Guard());
  Destroy(listener);
  runtime.Step();
  onAttack.Invoke();
  EXPECT_EQ(calls, 0);
}

TEST(MulticastTest, UnsubscribeRemovesTheLastMatchingEntryAndRaiseUsesASnapshot) {
  Multicast<> mode;
  Calls calls;
  int a = 0, b = 0;
  mode.Subscribe(
      &a, [&] { calls.push_back("a1"); }, Engine::Unowned);
  mode.Subscribe(
      &b,
      [&] {
        calls.push_back("b");
        mode.Unsubscribe(&a);
      },
      Engine::Unowned);
  mode.Subscribe(
      &a, [&] { calls.push_back("a2"); }, Engine::Unowned);
  mode.Raise();
  EXPECT_EQ(calls, (Calls{"a1", "b", "a2"}));
  calls.clear();
  mode.Raise();
  EXPECT_EQ(calls, (Calls{"a1", "b"})) << "the later entry of a went first";
}

}  // namespace
}  // namespace Engine
