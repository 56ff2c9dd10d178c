/*
 * Checks in which order listeners are called and what happens when they change the list they are
 * called from. Event keeps template listeners apart from run-time ones, while Multicast keeps
 * entries under a subscriber's address. Both walk a snapshot, so a change made by a listener does
 * not disturb the call in progress. The listeners write to a list of calls, which the tests
 * compare with the expected order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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
  // Removes the run-time listeners alone; the template one stays and answers the next Invoke.
  onHit.RemoveAllListeners();
  onHit.Invoke(1);
  EXPECT_EQ(calls, (Calls{"template:1"}));
}

// A template listener T and run-time listeners A, B, C; on the first invocation A changes the event as the case
// says. The invocation in progress walks the listeners as they were when it began; an invocation begun inside it,
// and every later one, sees the change.
TEST(EventTest, ChangesDuringAnInvocationCountFromTheNextOne) {
  struct Listeners {
    Event<> event;
    Calls calls;
    // Filled in when A and B are added, before the first Invoke, since the changes below read them
    // to know whom to remove.
    Event<>::ListenerId a = 0, b = 0;
  };
  const struct {
    const char* change;
    std::function<void(Listeners&)> made;
    Calls during, after;
  } cases[] = {
      {"A removes itself", [](Listeners& l) { l.event.RemoveListener(l.a); },  //
       {"T", "A", "B", "C"}, {"T", "B", "C"}},
      {"A removes B", [](Listeners& l) { l.event.RemoveListener(l.b); },  //
       {"T", "A", "B", "C"}, {"T", "A", "C"}},
      {"A removes all", [](Listeners& l) { l.event.RemoveAllListeners(); },  //
       {"T", "A", "B", "C"}, {"T"}},
      {"A adds D", [](Listeners& l) { l.event.AddListener([&l] { l.calls.push_back("D"); }, Engine::Unowned); },
       {"T", "A", "B", "C"}, {"T", "A", "B", "C", "D"}},
      {"A invokes again", [](Listeners& l) { l.event.Invoke(); },  //
       {"T", "A", "T", "A", "B", "C", "B", "C"}, {"T", "A", "B", "C"}},
      {"A removes B and invokes again",
       [](Listeners& l) {
         // The outer call has run T and A when B goes. The inner call walks the new list, T, A, C,
         // and then the outer one finishes its own snapshot with B and C, which gives T A T A C B
         // C.
         l.event.RemoveListener(l.b);
         l.event.Invoke();
       },
       {"T", "A", "T", "A", "C", "B", "C"}, {"T", "A", "C"}},
      {"A removes itself and invokes again",
       [](Listeners& l) {
         l.event.RemoveListener(l.a);
         l.event.Invoke();
       },
       {"T", "A", "T", "B", "C", "B", "C"}, {"T", "B", "C"}},
      {"A adds D and invokes again",
       [](Listeners& l) {
         // D joins the inner call, which starts after the addition, but not the rest of the outer
         // one.
         l.event.AddListener([&l] { l.calls.push_back("D"); }, Engine::Unowned);
         l.event.Invoke();
       },
       {"T", "A", "T", "A", "B", "C", "D", "B", "C"}, {"T", "A", "B", "C", "D"}},
  };
  for (const auto& c : cases) {
    Listeners l;
    bool changed = false;
    l.a = l.event.AddListener(
        [&] {
          l.calls.push_back("A");
          // The flag is set before the change is made. A runs again inside a nested Invoke, and
          // without the flag it would invoke again without end.
          if (!std::exchange(changed, true)) c.made(l);
        },
        Engine::Unowned);
    l.b = l.event.AddListener([&] { l.calls.push_back("B"); }, Engine::Unowned);
    l.event.AddListener([&] { l.calls.push_back("C"); }, Engine::Unowned);
    // Added last on purpose: T must still come first in each expected order.
    l.event.AddTemplateListener([&] { l.calls.push_back("T"); }, Engine::Unowned);
    l.event.Invoke();
    EXPECT_EQ(l.calls, c.during) << c.change;
    l.calls.clear();
    l.event.Invoke();
    EXPECT_EQ(l.calls, c.after) << c.change;
  }
}

TEST(EventTest, ListenersOfDestroyedObjectsAreSkipped) {
  Runtime runtime;
  Event<> onAttack;
  int calls = 0;
  GameObject& listener = runtime.world().CreateGameObject("listener");
  onAttack.AddListener([&] { ++calls; }, listener.Guard());
  Destroy(listener);
  // Destroy takes effect at the end of the frame, so a frame has to pass before the guard counts
  // as gone. After this step listener must not be used.
  runtime.Step();
  onAttack.Invoke();
  EXPECT_EQ(calls, 0);
}

TEST(MulticastTest, UnsubscribeRemovesTheLastMatchingEntryAndRaiseUsesASnapshot) {
  Multicast<> mode;
  Calls calls;
  // Their values do not matter; the addresses serve as the subscribers' keys.
  int a = 0, b = 0;
  mode.Subscribe(
      &a, [&] { calls.push_back("a1"); }, Engine::Unowned);
  mode.Subscribe(
      &b,
      [&] {
        calls.push_back("b");
        // Takes away one entry per call, the latest one for a. In the first Raise that is a2,
        // which still runs because it is in the snapshot. The second Raise removes a1 too, but a1
        // has already been called by then.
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
