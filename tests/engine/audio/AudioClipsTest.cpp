/*
 * Checks the registry of audio clips: lookup by name, replacement, and refusal of faulty entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioClips.h"

namespace Engine {
namespace {

class AudioClipsTest : public ::testing::Test {
 protected:
  // The registry is static and outlives a test, so it is emptied on both sides of each one.
  AudioClipsTest() { AudioClips::Clear(); }
  ~AudioClipsTest() override { AudioClips::Clear(); }
};

TEST_F(AudioClipsTest, ClipsAreFoundByNameAndARegistrationReplacesOneOfTheSameName) {
  AudioClips::Register({"hit", 0.2f});
  AudioClips::Register({"menu", 30});
  AudioClips::Register({"hit", 0.25f});
  EXPECT_EQ(AudioClips::Get("hit"), (AudioClip{"hit", 0.25f}));
  EXPECT_EQ(AudioClips::All().size(), 2u);
  EXPECT_TRUE(AudioClips::Contains("menu"));
  // "men" is the beginning of "menu", so this fails if names are matched by prefix.
  EXPECT_FALSE(AudioClips::Contains("men"));
  try {
    AudioClips::Get("men");
    ADD_FAILURE() << "found a clip that was never registered";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "no audio clip is named 'men'");
  }
}

TEST_F(AudioClipsTest, FaultyClipsAreRefusedAndChangeNothing) {
  AudioClips::Register({"hit", 0.2f});
  // Three of these reuse the name "hit", so a registration that stored the clip before checking it
  // would show below as a changed length.
  const AudioClip faulty[] = {{"", 1}, {"hit", -1}, {"hit", NAN}, {"hit", INFINITY}};
  for (const AudioClip& clip : faulty) {
    EXPECT_THROW(AudioClips::Register(clip), std::invalid_argument) << "'" << clip.name << "' " << clip.length;
  }
  EXPECT_EQ(AudioClips::All().size(), 1u);
  EXPECT_EQ(AudioClips::Get("hit").length, 0.2f);
}

}  // namespace
}  // namespace Engine
