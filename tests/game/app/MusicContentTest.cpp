/*
 * Writes a sound catalogue and a music file into a temporary folder and loads them: a good file
 * must yield clips with the catalogue's lengths, a bad one an error whose text points at the
 * fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/app/MusicContent.h"
#include "game/content/ContentReader.h"
#include "tests/support/TempDataFolder.h"

namespace Valdrenn {
namespace {

// The silent sound is in the catalogue but has length 0, so naming it as a track must be refused
// like an unknown name.
const char* const CATALOGUE = R"({"sounds": [{"name": "calm", "length": 30}, {"name": "drums", "length": 45},
                                             {"name": "silent", "length": 0}]})";

struct MusicCase {
  const char* music;
  const char* problem;  // a part of the error's text; empty when the file is good
};

TEST(MusicContent, TracksTakeTheirLengthsFromTheSoundCatalogueAndBadNamesAreRefused) {
  const MusicCase cases[] = {
      {R"({"menuMusic": "calm", "gameplayMusic": ["drums", "calm"]})", ""},
      {R"({"menuMusic": "calmer", "gameplayMusic": ["drums"]})", "menuMusic"},
      {R"({"menuMusic": "calm", "gameplayMusic": ["drums", "silent"]})", "gameplayMusic[1]"},
      {R"({"menuMusic": "calm", "gameplayMusic": []})", "at least one track"},
  };
  for (const MusicCase& test : cases) {
    SCOPED_TRACE(test.music);
    Engine::Testing::TempDataFolder folder;
    // The unnamed streams close at the end of their statements, so both files are complete before
    // the load.
    std::ofstream(folder.path() / "sounds.json") << CATALOGUE;
    std::ofstream(folder.path() / "music.json") << test.music;
    if (*test.problem) {
      // Only a ContentError counts as a refusal; another exception leaves the block and fails the
      // test.
      try {
        LoadMusicContent(folder.path());
        ADD_FAILURE() << "accepted";
      } catch (const Content::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find(test.problem), std::string::npos) << error.what();
      }
      continue;
    }
    const MusicContent music = LoadMusicContent(folder.path());
    EXPECT_EQ(music.menuMusic, (Engine::AudioClip{"calm", 30}));
    EXPECT_EQ(music.gameplayMusic, (std::vector<Engine::AudioClip>{{"drums", 45}, {"calm", 30}}));
  }
}

}  // namespace
}  // namespace Valdrenn
