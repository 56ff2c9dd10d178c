/*
 * Checks how a recipe becomes 16-bit stereo samples and how catalogue text becomes recipes. The
 * first test builds a recipe by hand and measures the synthesized peaks per channel, the second
 * feeds small JSON catalogues to the parser, and the last joins both steps on the game's own
 * catalogue. Levels are compared in dB of full scale, against limits taken from the mixer.
 */
#include "frontend/sound/Synthesizer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frontend/sound/Mixer.h"
#include "frontend/sound/SoundCatalog.h"
#include "game/content/ContentFolder.h"
#include "tests/frontend/sound/Levels.h"

namespace Frontend {
namespace {

using Testing::Db;
using Testing::PeakDb;
using Testing::RmsDb;
using Testing::Stereo;

constexpr int RATE = Mixer::SAMPLE_RATE;

Stereo OneChannel(const Stereo& sound, int channel) {
  Stereo only;
  for (std::size_t i = static_cast<std::size_t>(channel); i < sound.size(); i += 2) {
    // The chosen side always lands on the left with zeros on the right, so the result is still
    // interleaved stereo and PeakDb sees that side alone. An RMS of it would be diluted by the
    // zeros.
    only.insert(only.end(), {sound[i], 0});
  }
  return only;
}

TEST(Synthesizer, AClipPeaksAtItsLevelWithEachToneAtItsPan) {
  SoundRecipe recipe{"chord", 0.5f, -12, {}, std::nullopt};
  recipe.tones = {{Wave::Sine, 440, 440, 0, 0, 0.9f, Envelope::Hold, -1},
                  {Wave::Triangle, 660, 660, 0, 0, 0.02f, Envelope::Hold, 0.5f}};
  const Stereo loud = Synthesize(recipe, RATE);
  ASSERT_EQ(Testing::Frames(loud), static_cast<std::size_t>(RATE / 2));
  EXPECT_NEAR(PeakDb(loud), -12, 0.01);
  // Db(0.02 / 0.9) is about -33.1, so the right should peak near -45.1 dB. That is only about 183
  // sample steps, where rounding by half a step already shifts 0.02 dB, hence the wider tolerance.
  EXPECT_NEAR(PeakDb(OneChannel(loud, 1)), -12 + Db(0.02 / 0.9), 0.05) << "the right side: the quiet tone alone";

  // The braced list copies the second tone before the vector is overwritten.
  recipe.tones = {recipe.tones[1]};
  recipe.level = -3;
  const Stereo quiet = Synthesize(recipe, RATE);
  EXPECT_NEAR(PeakDb(OneChannel(quiet, 1)), -3, 0.01) << "a quiet tone is brought up to the level as well";
  // With pan 0.5 the left gets 1 - 0.5 of the tone, about 6 dB less: -9 dB beside the right's -3.
  EXPECT_NEAR(PeakDb(OneChannel(quiet, 0)), -3 + Db(0.5), 0.01) << "half way to the right: the left at half";
  EXPECT_EQ(Synthesize(recipe, RATE), quiet) << "the same recipe makes the same samples";
}

TEST(SoundCatalog, AClipNeedsALevelInItsRangeAndTonesAPanInTheirs) {
  struct Case {
    const char* sound;
    const char* problem;  // a part of the message; empty when the clip is good
  };
  const Case cases[] = {
      {R"({"name": "a", "length": 1, "level": -20, "tones": [{"pan": -0.5}]})", ""},
      {R"({"name": "a", "length": 1, "tones": [{}]})", "needs a 'level'"},
      {R"({"name": "a", "length": 1, "level": 2, "tones": [{}]})", "level must lie within"},
      {R"({"name": "a", "length": 1, "level": -61, "tones": [{}]})", "level must lie within"},
      {R"({"name": "a", "length": 1, "level": "-6", "tones": [{}]})", "'level' has the wrong kind"},
      {R"({"name": "a", "length": 1, "level": -6, "tones": [{"pan": 1.5}]})", "pan must lie within"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound);
    const std::string catalogue = std::string(R"({"sounds": [)") + c.sound + "]}";
    if (!*c.problem) {
      const std::vector<SoundRecipe> recipes = ParseSoundCatalog(catalogue, "test");
      EXPECT_EQ(recipes.at(0).level, -20);
      EXPECT_EQ(recipes.at(0).tones.at(0).pan, -0.5f);
      continue;
    }
    try {
      ParseSoundCatalog(catalogue, "test");
      // Reached only when nothing was thrown. It records a failure without leaving the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("clip 'a'"), std::string::npos) << error.what();
    }
  }
}

// The game's mix, as the catalogue sets it: every effect is heard over every track at full volume (its peak at
// least 6 dB above the track's RMS), no effect alone reaches the effects' ceiling, and no track leaves the effects
// less room than the mixer's.
TEST(SoundCatalog, TheGamesEffectsAreHeardOverItsMusicAndNothingClips) {
  const std::vector<SoundRecipe> recipes = ReadSoundCatalog(Valdrenn::Content::ContentFolder() / "sounds.json");
  // The loudest track must be known before an effect is judged, hence two passes over the recipes.
  double loudestMusic = Testing::SILENCE_DB;
  for (const SoundRecipe& recipe : recipes) {
    if (!recipe.music) continue;
    EXPECT_LE(recipe.level, Db(Mixer::MUSIC_ROOM)) << recipe.name;
    loudestMusic = std::max(loudestMusic, RmsDb(Synthesize(recipe, RATE)));
  }
  // Without this stop, a catalogue with no music would leave the level at -200 and the 6 dB
  // comparison below would prove nothing.
  ASSERT_GT(loudestMusic, -40) << "no music";
  for (const SoundRecipe& recipe : recipes) {
    if (recipe.music) continue;
    const double peak = PeakDb(Synthesize(recipe, RATE));
    EXPECT_NEAR(peak, recipe.level, 0.01) << recipe.name;
    EXPECT_GE(peak, loudestMusic + 6) << recipe.name << " against music at " << loudestMusic << " dBFS RMS";
    EXPECT_LE(peak, Db(Mixer::EFFECTS_CEILING)) << recipe.name;
  }
}

}  // namespace
}  // namespace Frontend
