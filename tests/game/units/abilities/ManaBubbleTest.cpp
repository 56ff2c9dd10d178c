#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "game/units/lane/ManaBubble.h"
#include "tests/game/units/abilities/AbilityTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::ManaBubble;

// A camera whose pixels are exactly 1/64 world unit, looking at the origin from the middle of a 1920 x 1080 screen.
constexpr float PIXELS_PER_UNIT = 64;
constexpr Engine::Vector2 SCREEN_CENTRE{960, 540};

void UseExactCamera() {
  ASSERT_TRUE(Engine::Screen::SetSize(1920, 1080));
  Engine::World::BuildScope scope(Engine::World::Current());
  Engine::GameObject& object = Engine::World::Current().CreateGameObject("Exact Camera");
  object.transform().SetPosition({0, 0, -10});
  auto& camera = object.AddComponent<Engine::Camera>();
  // The orthographic size is half the visible height: 1080 / 64 / 2 = 8.4375 units.
  camera.orthographicSize = 1080 / PIXELS_PER_UNIT / 2;
  Engine::Camera::SetMain(camera);
}

ManaBubble& SpawnBubble(Engine::Vector3 at) {
  const Engine::TemplatePtr& bubble = AbilityRun::Template("ManaBubble");
  return *Gameplay::ObjectPooler::Instance->SpawnFromPool(bubble->name, at, 0, bubble).GetComponent<ManaBubble>();
}

TEST(ManaBubble, OnlyTheFirstFingerWithinHalfAUnitTakesItAndOnlyOnce) {
  struct Finger {
    int id;
    float unitsRight;  // from the bubble's centre
  };
  struct Case {
    const char* name;
    std::vector<Finger> fingers;  // pressed in this order and held
    bool taken;
  };
  // At 64 pixels per unit, 0.5 units is 32 pixels and still counts, while 0.51 units is 32.64
  // pixels and does not.
  const Case cases[] = {
      {"0.5 units away", {{0, 0.5f}}, true},
      {"0.51 units away", {{0, 0.51f}}, false},
      {"a second finger on it, the first elsewhere", {{0, 3}, {1, 0}}, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    AbilityRun run;
    UseExactCamera();
    ManaBubble& bubble = SpawnBubble({0, 0, 0});
    bubble._decreasePosY = 0;  // it stays at the origin
    const int mana = run.Army().ManaCount();

    for (const Finger& finger : test.fingers) {
      Engine::Input::PressTouch(finger.id, SCREEN_CENTRE + Engine::Vector2{finger.unitsRight * PIXELS_PER_UNIT, 0});
    }
    // The fingers stay down for all 30 frames, so a bubble that paid out in more than one of them
    // would show in the mana count.
    run.Step(30);

    EXPECT_EQ(bubble.isPickUped(), test.taken);
    EXPECT_EQ(run.Army().ManaCount(), mana + (test.taken ? bubble._manaBonus : 0));
    EXPECT_EQ(bubble._manaTextAnimator->gameObject().activeSelf(), test.taken);
    EXPECT_EQ(BattleRun::Plays("mana_pickup"), test.taken ? 1 : 0);
    run.StepSeconds(1);
    EXPECT_EQ(bubble.gameObject().activeSelf(), !test.taken);  // gone a second after it was taken
    // Lifts the held touches, which would otherwise still be down when the next case spawns its
    // bubble.
    Engine::Input::Reset();
  }
}

TEST(ManaBubble, UntouchedItSinksOneUnitInSixSecondsAndVanishes) {
  AbilityRun run;
  ManaBubble& bubble = SpawnBubble({5, 3, 0});
  run.StepSeconds(5.9f);
  EXPECT_TRUE(bubble.gameObject().activeSelf());
  // After 5.9 of 6 seconds it has sunk 0.983 units, to about 2.017. The next wait brings the total
  // to 6.05 seconds, just past the end, when it must be hidden and have stopped at 2.
  EXPECT_NEAR(bubble.transform().position().y, 3 - 5.9f / 6, 0.02f);
  run.StepSeconds(0.15f);
  EXPECT_FALSE(bubble.gameObject().activeSelf());
  EXPECT_NEAR(bubble.transform().position().y, 2, 0.01f);
}

}  // namespace
}  // namespace Valdrenn::Testing
