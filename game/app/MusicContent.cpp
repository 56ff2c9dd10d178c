/*
 * Builds the game's music from two JSON files. The length of each sound is gathered by name first,
 * since every track named in music.json is then looked up in that map and turned into a clip of
 * name and length. An entry that breaks a rule ends the load through Fail, called on the value at
 * fault.
 */
#include "game/app/MusicContent.h"

#include <map>
#include <string>

#include "game/content/ContentReader.h"

namespace Valdrenn {

namespace {

using Content::ContentValue;

std::map<std::string, float, std::less<>> CatalogueLengths(const std::filesystem::path& folder) {
  std::map<std::string, float, std::less<>> lengths;
  for (const ContentValue& sound : ContentValue::Open(folder / "sounds.json")["sounds"].Elements()) {
    // If a name occurs twice, the later entry's length replaces the earlier one.
    lengths[sound["name"].AsText()] = sound["length"].AsFloat();
  }
  return lengths;
}

Engine::AudioClip Track(const ContentValue& name, const std::map<std::string, float, std::less<>>& lengths) {
  const std::string text = name.AsText();
  const auto found = lengths.find(text);
  if (found == lengths.end()) name.Fail("names no sound of sounds.json");
  // The negated comparison also refuses a NaN length, which `<= 0` would let through.
  if (!(found->second > 0)) name.Fail("names a sound without length");
  return {text, found->second};
}

}  // namespace

MusicContent LoadMusicContent(const std::filesystem::path& folder) {
  const auto lengths = CatalogueLengths(folder);
  const ContentValue music = ContentValue::Open(folder / "music.json");
  MusicContent content{.menuMusic = Track(music["menuMusic"], lengths), .gameplayMusic = {}};
  for (const ContentValue& name : music["gameplayMusic"].Elements()) content.gameplayMusic.push_back(Track(name, lengths));
  if (content.gameplayMusic.empty()) music["gameplayMusic"].Fail("must name at least one track");
  content.resultMusicVolume = music["resultMusicVolume"].AsFloat();
  if (!(content.resultMusicVolume >= 0 && content.resultMusicVolume <= 1)) {
    music["resultMusicVolume"].Fail("must lie within 0 and 1");
  }
  return content;
}

}  // namespace Valdrenn
