/*
 * Plays particle effects in a stepped Runtime and checks when they count as playing. The fixture
 * gives each test a fresh Runtime, and Make puts an effect on a new object in its world. The tests
 * then step whole frames and read back the play state, the play time and the count of plays.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/animation/ParticleEffect.h"
#include "engine/runtime/Runtime.h"

namespace Engine {
namespace {

class ParticleEffectTest : public ::testing::Test {
 protected:
  Runtime runtime;
  ParticleEffect& Make(ParticleSettings settings) {
    return runtime.world().CreateGameObject("effect").AddComponent<ParticleEffect>(settings);
  }
};

TEST_F(ParticleEffectTest, APlayThatDoesNotLoopEndsAfterItsDurationOfScaledTime) {
  struct Case {
    bool loop;
    float timeScale;
    int frames;  // of 1/60 s, after a play of 0.5 s
    bool playing;
  };
  // At 1/60 s a frame, 0.5 s is 30 frames at scale 1 and 60 at scale 0.5. At scale 0 no scaled
  // time passes, so 600 frames do not end the play.
  const Case cases[] = {
      {false, 1, 29, true},     {false, 1, 30, false}, {false, 0.5f, 59, true},
      {false, 0.5f, 60, false}, {false, 0, 600, true}, {true, 1, 600, true},
  };
  for (const Case& c : cases) {
    ParticleEffect& effect = Make({.duration = 0.5f, .loop = c.loop});
    Time::SetTimeScale(c.timeScale);
    effect.Play();
    runtime.StepFrames(c.frames);
    EXPECT_EQ(effect.isPlaying(), c.playing)
        << (c.loop ? "looping" : "once") << ", time scale " << c.timeScale << ", " << c.frames << " frames";
  }
}

TEST_F(ParticleEffectTest, PlayStartsOverStopEndsAndHidingStopsAndIgnoresPlays) {
  ParticleEffect& effect = Make({.duration = 0.5f});
  effect.Play();
  runtime.StepFrames(20);
  effect.Play();
  // 20 + 20 frames exceed the 30 that one play lasts, so the effect is still playing here because
  // the second Play began again from zero.
  runtime.StepFrames(20);
  EXPECT_TRUE(effect.isPlaying()) << "the second play lasts its own 0.5 s";
  EXPECT_FLOAT_EQ(effect.playTime(), 20 / 60.0f);
  effect.Stop();
  EXPECT_FALSE(effect.isPlaying());

  effect.Play();
  effect.gameObject().SetActive(false);
  EXPECT_FALSE(effect.isPlaying());
  effect.Play();
  EXPECT_FALSE(effect.isPlaying());
  EXPECT_EQ(effect.playCount(), 3) << "a play while hidden is not counted";
}

TEST_F(ParticleEffectTest, ANegativeDurationIsRefused) {
  EXPECT_THROW(ParticleEffect({.duration = -1}), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
