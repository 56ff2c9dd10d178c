/*
 * Tests the animator by stepping a runtime in exact frames and comparing clip times, states and
 * the frames in which events fired. The fixture records events by name in `fired`, which its
 * animators share, so cases that count events on their own animator clear it first and remove the
 * animator afterwards. Unless a step says otherwise a frame lasts 1/60 s, which is what the frame
 * numbers are worked out from. The last tests check the validation and event order of controllers
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

// These are positions in the controller's state list and also the values of "State" that choose
// them, so their order must match the list in FighterController.
constexpr int IDLE = 0, WALK = 1, ATTACK = 2, DEATH = 3;

// A fighter's controller: the attack's blow lands 0.3 s (18 frames) into its 0.6 s clip; a walk step lands
// halfway through each 0.5 s loop.
AnimatorControllerPtr FighterController() {
  AnimatorController controller = StateParameterController("fighter", "State",
                                                           {{"idle", 1.0f, true, {}},
                                                            {"walk", 0.5f, true, {{0.25f, "Step"}}},
                                                            {"attack", 0.6f, false, {{0.3f, "Hit"}}},
                                                            {"death", 1.0f, false, {}}});
  // Only the attack starts over when its own value is set again; the walk test relies on the other
  // behaviour.
  controller.states[ATTACK].restartOnReselect = true;
  return MakeAnimatorController(std::move(controller));
}

// A panel's controller: hidden, and shown while "Fade In" is set.
AnimatorControllerPtr PanelController() {
  // Hidden is state 0 and the entry state. Both flags start at 0, so a new panel plays "hidden"
  // although neither condition holds.
  return MakeAnimatorController(
      {"panel",
       {{"Fade In", AnimatorParameterType::Bool, 0}, {"Fade Out", AnimatorParameterType::Bool, 0}},
       {{{"hidden", 0.5f, false, {}}, AnimatorCondition{"Fade Out", 1}, false},
        {{"shown", 0.5f, false, {}}, AnimatorCondition{"Fade In", 1}, false}},
       0});
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Declared first because the initializer of `fighter` creates its object in this runtime's
  // world.
  Runtime runtime;

  // An animator on a fresh object whose events are recorded as the frames they fired in.
  Animator& Make(AnimatorControllerPtr controller, Animator::UpdateMode mode = Animator::UpdateMode::Scaled) {
    Animator& made = runtime.world().CreateGameObject("animated").AddComponent<Animator>(std::move(controller), mode);
    made.onAnimationEvent.AddListener([this](const std::string& name) { fired[name].push_back(Time::frameCount()); },
                                      Engine::Unowned);
    return made;
  }
  // Gone, with the frame that removes it, before the next case counts.
  void Remove(Animator& animator) {
    runtime.world().Destroy(animator.gameObject());
    runtime.Step();
  }
  std::map<std::string, std::vector<int>> fired;
  // Declared after `fired`, which its listener writes to.
  Animator& fighter = Make(FighterController());
};

TEST_F(AnimatorTest, EverySettingOfTheAttackStateStrikesOnceEvenWhenItIsAlreadySet) {
  runtime.Step();
  fighter.SetInteger("State", ATTACK);
  // One frame has passed already, and 18 frames of 1/60 s make 0.3 s, so the blow lands in frame 1
  // + 18 = 19.
  runtime.StepFrames(18);
  EXPECT_EQ(fired["Hit"], (std::vector<int>{19})) << "the blow lands on the frame that reaches its time";

  // 18 + 30 frames are 0.8 s, past the clip's 0.6 s.
  runtime.StepFrames(30);  // the clip has ended and holds its last pose
  EXPECT_EQ(fighter.normalizedTime(), 1.0f);
  fighter.SetInteger("State", ATTACK);
  // The second attack starts after frame 49, and 49 + 18 = 67.
  runtime.StepFrames(18);
  EXPECT_EQ(fired["Hit"], (std::vector<int>{19, 67})) << "setting 2 while State is 2 starts the clip over";

  fighter.SetInteger("State", ATTACK);
  // Ten frames bring the third attack to 0.17 s, short of the blow at 0.3 s.
  runtime.StepFrames(10);
  fighter.SetInteger("State", ATTACK);
  // Setting the state after frame 77 starts from 0 again. 17 frames reach only 0.283 s, and the
  // 18th is frame 95.
  runtime.StepFrames(17);
  EXPECT_EQ(fired["Hit"].size(), 2u) << "a setting before the blow lands starts the count again from 0";
  runtime.Step();
  EXPECT_EQ(fired["Hit"], (std::vector<int>{19, 67, 95}));
}

TEST_F(AnimatorTest, ChoosingAStateThatDoesNotRestartAgainLetsItGoOn) {
  runtime.Step();
  for (int frame = 0; frame < 20; ++frame) {
    fighter.SetInteger("State", WALK);  // a walking fighter is told to walk every frame
    runtime.Step();
  }
  EXPECT_EQ(fighter.currentState(), WALK);
  // Had each setting restarted the clip, its time would never get past one frame.
  EXPECT_FLOAT_EQ(fighter.clipTime(), 20 / 60.0f);
  // The step lies at 0.25 s, which is 15 frames, after the one frame stepped before walking: frame
  // 16.
  EXPECT_EQ(fired["Step"], (std::vector<int>{16}));
}

TEST_F(AnimatorTest, AtSpeedZeroTimeStandsStillAndNoEventFires) {
  fighter.SetInteger("State", ATTACK);
  // 10 frames now and 8 after the freeze add up to the 18 the blow needs. The 60 frames in between
  // would be more than enough if time did not stand still.
  runtime.StepFrames(10);
  const float frozenAt = fighter.clipTime();
  fighter.SetSpeed(0);
  runtime.StepFrames(60);
  EXPECT_TRUE(fired["Hit"].empty());
  EXPECT_EQ(fighter.clipTime(), frozenAt);
  fighter.SetSpeed(1);
  runtime.StepFrames(8);
  EXPECT_EQ(fired["Hit"].size(), 1u) << "playback goes on from where it froze";
}

TEST_F(AnimatorTest, ScaledAnimatorsFollowTheTimeScaleAndUnscaledOnesRealTime) {
  struct Case {
    Animator::UpdateMode mode;
    float timeScale;
    float clipTimeAfterQuarterSecond;
  };
  // 15 frames are 0.25 s of real time. At a scale of 0.5 a scaled animator moves 0.125 s, while an
  // unscaled one moves 0.25 s at either scale.
  const Case cases[] = {{Animator::UpdateMode::Scaled, 0.0f, 0.0f},
                        {Animator::UpdateMode::Scaled, 0.5f, 0.125f},
                        {Animator::UpdateMode::Unscaled, 0.0f, 0.25f},
                        {Animator::UpdateMode::Unscaled, 0.5f, 0.25f}};
  for (const Case& c : cases) {
    Animator& animator = Make(PanelController(), c.mode);
    Time::SetTimeScale(c.timeScale);
    runtime.StepFrames(15);
    EXPECT_FLOAT_EQ(animator.clipTime(), c.clipTimeAfterQuarterSecond)
        << "mode " << static_cast<int>(c.mode) << ", time scale " << c.timeScale;
    Remove(animator);
  }
}

TEST_F(AnimatorTest, ALoopingClipRaisesItsEventOncePerLoop) {
  struct Case {
    float speed;
    double frameSeconds;
    int frames;
    std::size_t steps;
  };
  // The step comes at 0.25 s of each 0.5 s loop. 14 frames reach 0.233 s and 15 reach it exactly.
  // The last case plays 10 × 0.25 = 2.5 s in a single frame and passes 0.25, 0.75, 1.25, 1.75 and
  // 2.25 s, so a check made only once per frame would miss four of them.
  const Case cases[] = {
      {1, 1.0 / 60, 14, 0},   // just short of the event
      {1, 1.0 / 60, 15, 1},   // landing on it
      {1, 1.0 / 60, 180, 6},  // 3 s: six loops
      {10, 0.25, 1, 5},       // 2.5 s of clip in one frame: five loops, each raising its step
  };
  for (const Case& c : cases) {
    Animator& walker = Make(FighterController());
    walker.SetInteger("State", WALK);
    walker.SetSpeed(c.speed);
    // Drops what earlier cases recorded. The fixture's own fighter stays idle, a clip without
    // events, so it adds nothing to the count.
    fired.clear();
    runtime.StepFrames(c.frames, c.frameSeconds);
    EXPECT_EQ(fired["Step"].size(), c.steps) << "speed " << c.speed << ", " << c.frames << " frames";
    Remove(walker);
  }
}

TEST_F(AnimatorTest, PlayStartsAStateFromItsBeginningAndRefusesUnknownStates) {
  fighter.Play(DEATH);
  runtime.StepFrames(30);
  EXPECT_EQ(fighter.currentState(), DEATH);
  // 30 frames are half of the death clip's 1 s.
  EXPECT_FLOAT_EQ(fighter.normalizedTime(), 0.5f);
  fighter.Play(DEATH);
  EXPECT_EQ(fighter.clipTime(), 0.0f);
  EXPECT_EQ(fighter.GetInteger("State"), IDLE) << "playing a state leaves the parameters alone";

  // The controller has states 0 to 3, so 4 and -1 are the nearest indices outside on either side.
  EXPECT_THROW(fighter.Play(4), std::out_of_range);
  EXPECT_THROW(fighter.Play(-1), std::out_of_range);
  // A refused Play must leave the current state as it was.
  EXPECT_EQ(fighter.currentState(), DEATH);
}

TEST_F(AnimatorTest, PanelBoolsPickShownAndHidden) {
  Animator& panel = Make(PanelController(), Animator::UpdateMode::Unscaled);
  auto show = [&] {
    // The opposite flag is cleared first, so the conditions of both states never hold together
    // while switching.
    panel.SetBool("Fade Out", false);
    panel.SetBool("Fade In", true);
  };
  auto hide = [&] {
    panel.SetBool("Fade In", false);
    panel.SetBool("Fade Out", true);
  };
  constexpr int HIDDEN = 0, SHOWN = 1;
  show();
  // No frame is stepped in between: setting the parameter changes the state at once.
  EXPECT_EQ(panel.currentState(), SHOWN);
  runtime.StepFrames(6);
  show();
  // Six frames are 0.1 s, and a restart would have given 0.
  EXPECT_FLOAT_EQ(panel.clipTime(), 0.1f) << "showing a shown panel does not restart its fade";
  hide();
  EXPECT_EQ(panel.currentState(), HIDDEN);
  EXPECT_EQ(panel.clipTime(), 0.0f);
  EXPECT_FALSE(panel.GetBool("Fade In"));
  EXPECT_TRUE(panel.GetBool("Fade Out"));
}

TEST_F(AnimatorTest, AListenerThatRestartsOrHidesTheAnimatorEndsThatFramesPlayback) {
  struct Case {
    const char* reaction;
    std::function<void(Animator&)> react;
  };
  const Case cases[] = {
      {"restart the attack", [](Animator& a) { a.SetInteger("State", ATTACK); }},
      {"hide the fighter", [](Animator& a) { a.gameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    Animator& striker = Make(FighterController());
    // The listener refers to `c` and `striker`, so the animator has to be removed within the same
    // pass of the loop.
    striker.onAnimationEvent.AddListener([&](const std::string&) { c.react(striker); }, Engine::Unowned);
    striker.SetInteger("State", ATTACK);
    fired.clear();
    // The frame of 0.333 s runs 0.033 s past the blow at 0.3 s.
    runtime.Step(1.0 / 3);  // passes the blow's time once
    EXPECT_EQ(fired["Hit"].size(), 1u) << c.reaction;
    // Exactly 0 shows that the rest of the frame was dropped; playing it on after a restart would
    // give about 0.033 s.
    EXPECT_EQ(striker.clipTime(), 0.0f) << c.reaction;
    Remove(striker);
  }
}

TEST_F(AnimatorTest, DisablingForgetsPlaybackButKeepsTheSpeed) {
  fighter.SetInteger("State", DEATH);
  // 0 differs from the starting speed of 1, so a speed that was reset would show.
  fighter.SetSpeed(0);
  runtime.StepFrames(5);
  fighter.gameObject().SetActive(false);
  fighter.gameObject().SetActive(true);
  // Both the parameter and the state go back to their starting values, though DEATH was set
  // before.
  EXPECT_EQ(fighter.GetInteger("State"), IDLE);
  EXPECT_EQ(fighter.currentState(), IDLE);
  EXPECT_EQ(fighter.speed(), 0.0f);
}

TEST_F(AnimatorTest, BadParametersAndSpeedsAreRefusedAndChangeNothing) {
  // Starts from a state other than the entry state, so a refused call that reset the animator
  // would be noticed.
  fighter.SetInteger("State", WALK);
  EXPECT_THROW(fighter.SetInteger("Stat", ATTACK), std::invalid_argument);
  EXPECT_THROW(fighter.SetBool("State", true), std::invalid_argument) << "State is an integer";
  EXPECT_THROW(fighter.GetBool("State"), std::invalid_argument);
  EXPECT_THROW(fighter.SetSpeed(-1), std::invalid_argument);
  // NaN compares false with everything, so a plain test for a speed below 0 would let it through.
  EXPECT_THROW(fighter.SetSpeed(NAN), std::invalid_argument);
  EXPECT_EQ(fighter.GetInteger("State"), WALK);
  EXPECT_EQ(fighter.currentState(), WALK);
  EXPECT_EQ(fighter.speed(), 1.0f);
}

TEST(AnimatorControllerTest, FaultyControllersAreRefusedWithTheirFault) {
  const AnimatorParameter state{"State", AnimatorParameterType::Integer, 0};
  const AnimatorParameter flag{"Flag", AnimatorParameterType::Bool, 0};
  const AnimationClip clip{"clip", 1.0f, false, {}};
  struct Case {
    const char* fault;
    AnimatorController controller;
  };
  // Each entry pairs a faulty controller with a piece of the message it must cause. A controller
  // is written as its name, parameters, states and entry state, so the second entry names state 1
  // where only state 0 exists, and the last puts an event at 0.6 s into a clip of 0.5 s.
  const Case cases[] = {
      {"no states", {"c", {state}, {}, 0}},
      {"entry state", {"c", {state}, {{clip, {}, false}}, 1}},
      {"declared twice", {"c", {state, state}, {{clip, {}, false}}, 0}},
      {"undeclared parameter 'Stat'", {"c", {state}, {{clip, AnimatorCondition{"Stat", 0}, false}}, 0}},
      {"compares bool 'Flag' with 2", {"c", {flag}, {{clip, AnimatorCondition{"Flag", 2}, false}}, 0}},
      {"invalid length", {"c", {}, {{{"clip", -1.0f, false, {}}, {}, false}}, 0}},
      {"loops with a length of 0", {"c", {}, {{{"clip", 0.0f, true, {}}, {}, false}}, 0}},
      {"event 'Hit' lies outside", {"c", {}, {{{"clip", 0.5f, false, {{0.6f, "Hit"}}}, {}, false}}, 0}},
  };
  for (const Case& c : cases) {
    try {
      MakeAnimatorController(c.controller);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "accepted a controller with: " << c.fault;
    } catch (const std::invalid_argument& error) {
      // Looks for the fragment only, leaving the rest of the message free to change.
      EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
    }
  }
}

TEST(AnimatorControllerTest, EventsAreRaisedInTimeOrderWhateverOrderTheyAreWrittenIn) {
  Runtime runtime;
  Animator& animator = runtime.world().CreateGameObject("a").AddComponent<Animator>(MakeAnimatorController(
      {"c", {}, {{{"clip", 1.0f, false, {{0.5f, "late"}, {0.0f, "start"}, {0.2f, "early"}}}, {}, false}}, 0}));
  std::vector<std::string> names;
  animator.onAnimationEvent.AddListener([&](const std::string& name) { names.push_back(name); }, Engine::Unowned);
  // "start" at 0 and "early" at 0.2 s both fall within the first frame of 0.333 s, so their order
  // within one frame is tested too; "late" at 0.5 s belongs to the second.
  runtime.StepFrames(3, 1.0 / 3);
  EXPECT_EQ(names, (std::vector<std::string>{"start", "early", "late"}));
}

}  // namespace
}  // namespace Engine
