#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

// Runs `act` from the hook it is armed for: its Start, Update or LateUpdate, a routine's resume, a listener of an
// event raised in its Update, its Awake or OnEnable (run as its scene is built), or its OnDisable or OnDestroy (run
// as it is removed, at the end of the frame in which its Update destroyed it).
class Probe : public Behaviour {
 public:
  enum class Hook { Start, Update, LateUpdate, Routine, Event, Awake, OnEnable, OnDisable, OnDestroy };
  Probe(Hook hook, std::function<void()> act) : _hook(hook), _act(std::move(act)) {}

 protected:
  void Awake() override {
    if (_hook == Hook::Event) _raised.AddListener(_act, Guard());
    Act(Hook::Awake);
  }
  void OnEnable() override { Act(Hook::OnEnable); }
  void Start() override {
    Act(Hook::Start);
    if (_hook == Hook::Routine) StartCoroutine(ActNextFrame());
  }
  void Update() override {
    Act(Hook::Update);
    if (_hook == Hook::Event) _raised.Invoke();
    if (_hook == Hook::OnDisable || _hook == Hook::OnDestroy) Destroy(gameObject());
  }
  void LateUpdate() override { Act(Hook::LateUpdate); }
  void OnDisable() override { Act(Hook::OnDisable); }
  void OnDestroy() override { Act(Hook::OnDestroy); }

 private:
  void Act(Hook hook) {
    if (_hook == hook) _act();
  }
  Routine ActNextFrame() {
    co_await NextFrame();
    _act();
  }
  Hook _hook;
  std::function<void()> _act;
  Event<> _raised;
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A load or a removal there would free the behaviour being called and the list being walked (or the object being
// woken or removed).
TEST_F(RuntimeTest, FreeingWhatTheWorldWalksIsRefusedNamingTheSafeForm) {
  using Hook = Probe::Hook;
  struct Case {
    Hook hook;
    bool load;  // a synchronous scene load, else a removal of destroyed objects
    const char* safeForm;
  };
  const Case cases[] = {{Hook::Start, true, "LoadSceneAsync"},      {Hook::Update, true, "LoadSceneAsync"},
                        {Hook::LateUpdate, true, "LoadSceneAsync"}, {Hook::Routine, true, "LoadSceneAsync"},
                        {Hook::Event, true, "LoadSceneAsync"},      {Hook::Awake, true, "LoadSceneAsync"},
                        {Hook::OnEnable, true, "LoadSceneAsync"},   {Hook::OnDisable, true, "LoadSceneAsync"},
                        {Hook::OnDestroy, true, "LoadSceneAsync"},  {Hook::Update, false, "Destroy"},
                        {Hook::OnDestroy, false, "Destroy"}};
  for (const Case& c : cases) {
    EXPECT_DEATH(
        {
          Runtime runtime;
          runtime.scenes().Register(0, "Lane", [&runtime, c] {
            runtime.world().CreateGameObject("Other").AddComponent<Probe>(Hook::Start, [] {});
            runtime.world().CreateGameObject("Probe").AddComponent<Probe>(c.hook, [&runtime, c] {
              if (c.load) {
                runtime.scenes().LoadScene(0);
              } else {
                Destroy(*runtime.world().Find("Other"));
                runtime.world().RemoveDestroyed();
              }
            });
          });
          runtime.scenes().LoadScene(0);
          runtime.StepFrames(2);
        },
        c.safeForm)
        << "hook " << static_cast<int>(c.hook);
  }
}

TEST_F(RuntimeTest, ALoadAskedForInAnUpdateSwapsAtTheEndOfTheFrame) {
  Runtime runtime;
  int builds = 0;
  runtime.scenes().Register(0, "Lane", [&] {
    ++builds;
    runtime.world().CreateGameObject("Probe").AddComponent<Probe>(Probe::Hook::Update,
                                                                  [&] { runtime.scenes().LoadSceneAsync(0); });
  });
  runtime.scenes().LoadScene(0);
  runtime.StepFrames(3);
  EXPECT_EQ(builds, 4);
  EXPECT_EQ(runtime.world().objectCount(), 1u);
}

// The second runtime would take over the engine-wide time and input, and leave them pointing at its own freed
// clock when it goes.
TEST_F(RuntimeTest, ASecondRuntimeWhileOneRunsIsRefused) {
  EXPECT_DEATH(
      {
        Runtime first;
        { Runtime second; }
        first.Step();
      },
      "one Runtime at a time");
}

TEST_F(RuntimeTest, EachRuntimeStartsWithAFreshClockAndNoTouches) {
  {
    Runtime first;
    Time::SetTimeScale(0.5f);
    Input::PressTouch(0, {1, 1});
    first.StepFrames(10);
  }
  Runtime second;
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::timeScale(), 1);
  second.Step();
  EXPECT_EQ(Time::time(), 1.0f / 60);
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace Engine
