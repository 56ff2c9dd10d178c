#include "frontend/sound/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/log/Log.h"
#include "tests/frontend/sound/Levels.h"

namespace Frontend {
namespace {

using Engine::AudioChannel;
using Engine::AudioPlay;
using Testing::Db;
using Testing::FramesOf;
using Testing::PeakDb;
using Testing::Stereo;

constexpr float STEADY = 0.3f;  // a steady sound's level: what comes out is the gain it is mixed at
constexpr std::size_t GLIDE = static_cast<std::size_t>(Mixer::GLIDE_SECONDS * Mixer::SAMPLE_RATE);
constexpr std::size_t DELAY = 2 * (Limiter::LOOKAHEAD - 1);  // through both limiters

Stereo Constant(float level, float seconds) {
  return Stereo(2 * FramesOf(seconds), static_cast<std::int16_t>(std::lround(level * 32767)));
}
Stereo Sine(float hz, float peak, float seconds) {
  Stereo samples;
  for (std::size_t i = 0; i < FramesOf(seconds); ++i) {
    const double t = static_cast<double>(i) / Mixer::SAMPLE_RATE;
    const auto value = static_cast<std::int16_t>(std::lround(peak * 32767 * std::sin(2 * std::numbers::pi * hz * t)));
    samples.insert(samples.end(), {value, value});
  }
  return samples;
}

SoundRecipe Effect(const char* name) { return {name, 1, -12, {{}}, std::nullopt}; }
SoundRecipe Music(const char* name) { return {name, 1, -6, {}, MusicStyle{}}; }

// A mixer with a few plain sounds, and what it has mixed so far.
struct Mixing {
  Mixer mixer{{Effect("steady"), Effect("blow"), Effect("late"), Music("theme"), Music("tune"), Music("other")}};
  Stereo heard;

  Mixing() {
    mixer.SetSamples("steady", Constant(STEADY, 2));
    mixer.SetSamples("blow", Sine(1000, 0.35f, 0.1f));  // -9 dBFS
    mixer.SetSamples("theme", Sine(440, Mixer::MUSIC_ROOM, 3));
    mixer.SetSamples("tune", Constant(STEADY, 3));
    mixer.SetSamples("other", Constant(0.2f, 3));
  }
  void Play(Engine::AudioSourceId source, const char* clip, float volume = 1, float pan = 0,
            AudioChannel channel = AudioChannel::OneShot, bool loop = false) {
    AudioPlay play;
    play.source = source;
    play.clip = {clip, 1};
    play.channel = channel;
    play.volume = volume;
    play.pan = pan;
    play.loop = loop;
    mixer.Play(play);
  }
  void Render(double seconds) { RenderFrames(FramesOf(seconds)); }
  void RenderFrames(std::size_t frames) {
    const std::size_t from = heard.size();
    heard.resize(from + 2 * frames);
    mixer.Render(heard.data() + from, frames);
  }
  float Left(std::size_t frame) const { return static_cast<float>(heard.at(2 * frame)) / 32767; }
  float Right(std::size_t frame) const { return static_cast<float>(heard.at(2 * frame + 1)) / 32767; }
  std::size_t Now() const { return Testing::Frames(heard); }
  // The last frame mixed.
  float LastLeft() const { return Left(Now() - 1); }
  float LastRight() const { return Right(Now() - 1); }
  // The largest change from one frame to the next over [from, to): a step beyond a glide's is a click.
  int LargestStep(std::size_t from, std::size_t to) const {
    int largest = 0;
    for (std::size_t i = from + 1; i < to; ++i) largest = std::max(largest, std::abs(heard[2 * i] - heard[2 * i - 2]));
    return largest;
  }
};

// The sample-by-sample remainder a - b - c: zero when a is exactly the sum of the other two mixes.
int LargestRemainder(const Stereo& a, const Stereo& b, const Stereo& c) {
  int largest = 0;
  for (std::size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i] - c[i]));
  return largest;
}

// The music goes past the effects' limiter: under a click, and under a crowd of blows that the limiter holds
// back, it is mixed exactly as it is alone; the sum never reaches full scale.
TEST(Mixer, MusicKeepsItsLevelUnderEffectsAndACrowdedFightNeverClips) {
  struct Case {
    const char* what;
    int blows;  // at once, each at full volume
  };
  for (const Case& c : {Case{"a click", 1}, Case{"a crowd", 40}}) {
    SCOPED_TRACE(c.what);
    Mixing music, effects, both;
    for (Mixing* mixing : {&music, &both}) mixing->Play(1, "theme");
    for (Mixing* mixing : {&music, &effects, &both}) mixing->Render(0.1);
    for (Mixing* mixing : {&effects, &both}) {
      for (int i = 0; i < c.blows; ++i) mixing->Play(2, "blow");
    }
    for (Mixing* mixing : {&music, &effects, &both}) mixing->Render(0.4);

    EXPECT_LE(LargestRemainder(both.heard, music.heard, effects.heard), 2) << "the music's gain did not change";
    EXPECT_LE(PeakDb(effects.heard), Db(Mixer::EFFECTS_CEILING) + 0.01);
    EXPECT_LT(PeakDb(both.heard), Db(Mixer::OUTPUT_CEILING) + 0.01) << "no sample at full scale";
    if (c.blows > 1) {
      EXPECT_GT(PeakDb(effects.heard), Db(Mixer::EFFECTS_CEILING) - 1) << "the crowd is heard";
    }
  }
}

TEST(Mixer, ACrowdOfEffectsIsHeldAtTheCeilingUntilItIsGone) {
  Mixing mixing;
  for (int i = 0; i < 8; ++i) mixing.Play(1, "steady");  // 2.4 of full scale together
  mixing.Render(0.5);
  EXPECT_NEAR(mixing.LastLeft(), Mixer::EFFECTS_CEILING, 0.002f);
  mixing.mixer.Stop(1);
  mixing.Render(0.5);  // several release times
  mixing.Play(2, "steady");
  mixing.Render(0.1);
  EXPECT_NEAR(mixing.LastLeft(), STEADY, 0.001f) << "once the crowd is gone a sound is heard at its level";
}

TEST(Mixer, ChangesOfLevelGlideAndMutingSilencesWithinTheGlide) {
  Mixing mixing;
  mixing.Play(1, "steady");
  mixing.Render(0.05);
  EXPECT_NEAR(mixing.LastLeft(), STEADY, 0.001f);

  struct Step {
    const char* what;
    float volume;
    bool muted;
    float heard;
  };
  for (const Step& step : {Step{"muted", 1, true, 0}, Step{"unmuted", 1, false, STEADY},
                           Step{"half the volume", 0.5f, false, STEADY / 2}}) {
    SCOPED_TRACE(step.what);
    const std::size_t from = mixing.Now();
    mixing.mixer.SetMix(1, step.volume, step.muted);
    mixing.Render(0.05);
    const std::size_t settled = from + GLIDE + DELAY + 1;
    for (std::size_t frame = settled; frame < mixing.Now(); frame += 100) {
      EXPECT_NEAR(mixing.Left(frame), step.heard, 0.001f) << "frame " << frame - from;
    }
    EXPECT_LE(mixing.LargestStep(from, mixing.Now()), static_cast<int>(32767 * STEADY / GLIDE) + 2) << "no click";
  }
  EXPECT_EQ(mixing.mixer.voices(), 1u) << "muting does not stop";
}

TEST(Mixer, APlayIsHeardAtItsPanAndAStopGlidesOutOnlyItsSource) {
  Mixing mixing;
  mixing.Play(1, "steady", 1, -0.5f);
  mixing.Play(2, "steady", 0.5f, 1);
  mixing.Render(0.05);
  EXPECT_NEAR(mixing.LastLeft(), STEADY, 0.001f) << "the second play is all on the right";
  EXPECT_NEAR(mixing.LastRight(), STEADY / 2 + STEADY / 2, 0.001f);
  mixing.mixer.Stop(1);
  mixing.Render(0.05);
  EXPECT_NEAR(mixing.LastLeft(), 0, 0.001f);
  EXPECT_NEAR(mixing.LastRight(), STEADY / 2, 0.001f);
  EXPECT_EQ(mixing.mixer.voices(), 1u) << "a stopped play goes once it has glided out";
}

// A new piece of music on a source whose music sounds takes over within the cross-fade: the level goes from one to
// the other and never falls below the quieter, so there is no gap; after a stop the next piece starts at once.
TEST(Mixer, MusicCrossFadesIntoTheNextPieceWithoutAGap) {
  Mixing mixing;
  mixing.Play(1, "tune");
  mixing.Render(0.2);
  const std::size_t from = mixing.Now();
  mixing.Play(1, "other");
  mixing.Render(Mixer::CROSSFADE_SECONDS + 0.1);
  float lowest = 1;
  for (std::size_t frame = from; frame < mixing.Now(); ++frame) lowest = std::min(lowest, mixing.Left(frame));
  EXPECT_GE(lowest, 0.2f - 0.001f);
  EXPECT_NEAR(mixing.Left(from + FramesOf(Mixer::CROSSFADE_SECONDS / 2) + DELAY), 0.25f, 0.005f);
  EXPECT_NEAR(mixing.LastLeft(), 0.2f, 0.001f);
  EXPECT_EQ(mixing.mixer.voices(), 1u);

  mixing.mixer.Stop(1);
  mixing.Play(1, "tune");
  mixing.Render(0.05);
  EXPECT_NEAR(mixing.LastLeft(), STEADY, 0.001f) << "nothing to cross-fade from";
}

TEST(Mixer, APlayWaitsForItsSoundAndStartsWithTheMixItsSourceHasByThen) {
  Mixing mixing;
  mixing.Play(1, "late");
  mixing.Play(2, "late");
  mixing.mixer.SetMix(1, 0.5f, false);
  mixing.mixer.Stop(2);
  mixing.Render(0.05);
  EXPECT_EQ(PeakDb(mixing.heard), Testing::SILENCE_DB);
  Stereo ramp;  // each frame a step louder, so the frame heard tells where the sound is
  for (int i = 0; i < 1000; ++i) ramp.insert(ramp.end(), {static_cast<std::int16_t>(10 * i), 0});
  mixing.mixer.SetSamples("late", ramp);
  const std::size_t from = mixing.Now();
  mixing.Render(0.05);
  EXPECT_EQ(mixing.heard.at(2 * (from + DELAY + 100)), 500) << "from its beginning, at half volume";
  EXPECT_EQ(mixing.heard.at(2 * (from + DELAY + 1000)), 0) << "the stopped play never sounds";
}

TEST(Mixer, TheOldestEffectGivesWayAndASourcesClipReplacesItsClip) {
  Mixing mixing;
  for (int i = 0; i < Mixer::EFFECT_VOICES; ++i) mixing.Play(1, "steady", 1.0f / 64);
  mixing.Play(1, "theme");
  mixing.Render(0.05);
  EXPECT_EQ(mixing.mixer.voices(), static_cast<std::size_t>(Mixer::EFFECT_VOICES) + 1);
  mixing.Play(2, "steady");
  mixing.Render(0.05);
  EXPECT_EQ(mixing.mixer.voices(), static_cast<std::size_t>(Mixer::EFFECT_VOICES) + 1)
      << "one effect made room; music does not count";

  Mixing clips;
  clips.Play(3, "steady", 1, 0, AudioChannel::Clip, true);
  clips.Render(2.5);  // past the sound's end: it loops
  EXPECT_NEAR(clips.LastLeft(), STEADY, 0.001f);
  clips.Play(3, "steady", 0.5f, 0, AudioChannel::Clip);
  clips.Play(3, "blow", 0.5f);
  clips.Render(0.6);  // the blow, and the limiter's release after the moment all three sounded
  EXPECT_NEAR(clips.LastLeft(), STEADY / 2, 0.001f) << "the new clip alone, the one-shot has ended";
}

TEST(Mixer, AClipWithNoSoundIsSkippedAndNamedOnce) {
  Mixing mixing;
  Engine::LogCapture log;
  mixing.Play(1, "roar");
  mixing.Play(1, "roar");
  EXPECT_EQ(mixing.mixer.voices(), 0u);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"no sound is made for clip 'roar'"});
}

}  // namespace
}  // namespace Frontend
