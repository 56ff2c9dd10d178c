/*
 * Writes a sound catalogue and a music file into a temporary data folder and loads them with
 * LoadMusicContent. A good file must yield clips that carry the catalogue's lengths, and a bad one
 * must throw a ContentError whose text points at the fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/app/MusicContent.h"
#include "game/content/ContentReader.h"
#include "tests/support/TempDataFolder.h"

namespace Valdrenn {
namespace {

// The entry of length 0 is there to be refused: a track needs a length above zero, not just a
// known name.
const char* const CATALOGUE = R"({"sounds": [{"name": "calm", "length": 30}, {"name": "drums", "length": 45},
                                             {"name": "silent", "length": 0}]})";

struct MusicCase {
  const char* music;
  const char* problem;  // a part of the error's text; empty when the file is good
};

TEST(MusicContent, TracksTakeTheirLengthsFromTheSoundCatalogueAndBadNamesAreRefused) {
  const MusicCase cases[] = {
      {R"({"menuMusic": "calm", "gameplayMusic": ["drums", "calm"], "resultMusicVolume": 0.4})", ""},
      {R"({"menuMusic": "calmer", "gameplayMusic": ["drums"], "resultMusicVolume": 0.4})", "menuMusic"},
      {R"({"menuMusic": "calm", "gameplayMusic": ["drums", "silent"], "resultMusicVolume": 0.4})", "gameplayMusic[1]"},
      {R"({"menuMusic": "calm", "gameplayMusic": [], "resultMusicVolume": 0.4})", "at least one track"},
      {R"({"menuMusic": "calm", "gameplayMusic": ["drums"]})", "resultMusicVolume"},
      {R"({"menuMusic": "calm", "gameplayMusic": ["drums"], "resultMusicVolume": 1.5})", "within 0 and 1"},
  };
  for (const MusicCase& test : cases) {
    SCOPED_TRACE(test.music);
    Engine::Testing::TempDataFolder folder;
    std::ofstream(folder.path() / "sounds.json") << CATALOGUE;
    std::ofstream(folder.path() / "music.json") << test.music;
    if (*test.problem) {
      try {
        LoadMusicContent(folder.path());
        // Reached only when the load did not throw; it records a failure without throwing, so the
        // handler below does not run.
        ADD_FAILURE() << "accepted";
      } catch (const Content::ContentError& error) {
        // Only a part of the message is compared, so its wording may change as long as it still
        // names the field or the rule, as with gameplayMusic[1] for the second track.
        EXPECT_NE(std::string(error.what()).find(test.problem), std::string::npos) << error.what();
      }
      continue;
    }
    const MusicContent music = LoadMusicContent(folder.path());
    EXPECT_EQ(music.menuMusic, (Engine::AudioClip{"calm", 30}));
    // The tracks keep the order of the music file, drums before calm, although the catalogue lists
    // them the other way round.
    EXPECT_EQ(music.gameplayMusic, (std::vector<Engine::AudioClip>{{"drums", 45}, {"calm", 30}}));
    EXPECT_EQ(music.resultMusicVolume, 0.4f);
  }
}

}  // namespace
}  // namespace Valdrenn
