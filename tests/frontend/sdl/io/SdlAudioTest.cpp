#include "frontend/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "frontend/sound/SoundCatalog.h"
#include "tests/frontend/sound/Levels.h"
#include "tests/support/TempDataFolder.h"

namespace Frontend {
namespace {

using Testing::Stereo;

constexpr const char* CATALOGUE = R"({"sounds": [
  {"name": "hum", "length": 30, "level": -12, "tones": [{"wave": "sine", "from": 220}]},
  {"name": "theme", "length": 20, "level": -6,
   "music": {"tempo": 120, "root": 57, "mode": "minor", "drums": true, "seed": 3}}]})";

// SDL's disk driver: a device that writes what it plays to a file, at the pace a sound card would take it.
class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
  ~SdlAudioTest() override { Engine::AudioClips::Clear(); }

  // What the device has written, once it has written at least `seconds` of it.
  Stereo Written(double seconds) const {
    const auto bytes = static_cast<std::uintmax_t>(Testing::FramesOf(seconds) * 4);
    for (int wait = 0; wait < 1000 && std::filesystem::file_size(file) < bytes; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // only bounds a hang; nothing is timed
    }
    std::ifstream in(file, std::ios::binary);
    Stereo written(std::filesystem::file_size(file) / 2);
    in.read(reinterpret_cast<char*>(written.data()), static_cast<std::streamsize>(written.size() * 2));
    return written;
  }

  Engine::Testing::TempDataFolder folder;
  const std::string file = (folder.path() / "played.raw").string();
};

Engine::AudioPlay PlayOf(Engine::AudioSourceId source, const char* clip) {
  Engine::AudioPlay play;
  play.source = source;
  play.clip = {clip, 1};
  return play;
}

TEST_F(SdlAudioTest, ItRegistersEveryClipAndIsTheBackendWhileItLives) {
  {
    SdlAudio audio(ParseSoundCatalog(CATALOGUE, "test catalogue"));
    EXPECT_EQ(&Engine::Audio::backend(), &audio);
    EXPECT_EQ(Engine::AudioClips::Get("hum"), (Engine::AudioClip{"hum", 30}));
    EXPECT_EQ(Engine::AudioClips::Get("theme"), (Engine::AudioClip{"theme", 20}));
  }
  EXPECT_EQ(&Engine::Audio::backend(), &Engine::Audio::recording());
}

// The device plays the mix: silence until a play, then the clip at its level, 16-bit stereo at 44.1 kHz.
TEST_F(SdlAudioTest, TheDevicePlaysTheMixAtTheClipsLevel) {
  SdlAudio audio(ParseSoundCatalog(CATALOGUE, "test catalogue"));
  audio.WaitForClips();
  const std::size_t before = Testing::Frames(Written(0.1));
  audio.Play(PlayOf(1, "hum"));
  const Stereo written = Written(static_cast<double>(before) / 44100 + 0.6);
  EXPECT_EQ(Testing::PeakDb(written, 0, before), Testing::SILENCE_DB);
  EXPECT_NEAR(Testing::PeakDb(written, before), -12, 0.1);
  audio.SetMix(1, 1, true);
  audio.Stop(1);
}

}  // namespace
}  // namespace Frontend
