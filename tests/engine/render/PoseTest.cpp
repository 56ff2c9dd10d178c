/*
 * Checks how a clip's name is sorted into a kind of pose, and how the pose read from an animator
 * changes while its clip plays. The fixture's animator picks its clip by the "State" integer; a
 * test sets that, steps frames of 1/60 s and reads PoseOf again.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Pose.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

TEST(PoseTest, AClipsNameSaysWhichPoseItIs) {
  struct Case {
    const char* name;
    PoseKind kind;
  };
  const Case cases[] = {{"Attack", PoseKind::Attack}, {"knight_attack_2", PoseKind::Attack},
                        {"Walk", PoseKind::Walk},     {"RUN", PoseKind::Walk},
                        {"move", PoseKind::Walk},     {"Death", PoseKind::Death},
                        {"die", PoseKind::Death},     {"Idle", PoseKind::Idle},
                        {"", PoseKind::Idle}};
  for (const Case& c : cases) EXPECT_EQ(PoseKindOfClip(c.name), c.kind) << c.name;
}

// A figure whose animator plays idle (0), attack (1) and death (2) by the "State" parameter.
class AnimatedPoseTest : public ::testing::Test {
 protected:
  // Must stay above animator, whose initialiser creates the figure in this runtime's world.
  Runtime runtime;
  Animator& animator =
      runtime.world().CreateGameObject("figure").AddComponent<Animator>(MakeAnimatorController(StateParameterController(
          "figure", "State", {{"idle", 1.6f, true, {}}, {"attack", 0.5f, false, {}}, {"death", 0.8f, false, {}}})));
};

TEST_F(AnimatedPoseTest, ADeathFallsAndFadesOutAndStaysDown) {
  animator.SetInteger("State", 2);
  runtime.StepFrames(6);
  const Pose falling = PoseOf(animator);
  EXPECT_GT(falling.tilt, 0);
  EXPECT_GT(falling.alpha, 0);
  // The first 6 frames are 0.1 s of a 0.8 s clip; 120 more reach about 2.1 s, so the exact values
  // below are those held after its end.
  runtime.StepFrames(120);
  const Pose down = PoseOf(animator);
  EXPECT_EQ(down.tilt, 90);
  EXPECT_EQ(down.alpha, 0) << "gone once the clip is over";
}

TEST_F(AnimatedPoseTest, AStunnedFigureFreezesInItsPose) {
  animator.SetInteger("State", 1);
  runtime.StepFrames(6);
  animator.SetSpeed(0);
  const Pose struck = PoseOf(animator);
  EXPECT_TRUE(struck.frozen);
  EXPECT_GT(struck.swing, 0) << "caught winding up";
  // 30 frames are 0.5 s, the attack clip's whole length, so a swing still driven by time would
  // differ.
  runtime.StepFrames(30);
  EXPECT_EQ(PoseOf(animator), struck) << "the swing stands still";
  animator.SetSpeed(1);
  runtime.Step();
  EXPECT_FALSE(PoseOf(animator).frozen);
}

}  // namespace
}  // namespace Engine
