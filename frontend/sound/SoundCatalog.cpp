/*
 * Turns the text of a sound catalogue into checked recipes and stops at the first fault with an
 * exception, so a caller gets the whole list or nothing. ParseSoundCatalog walks the entries and
 * leaves the fetching of values to Reader, which supplies defaults and refuses wrong kinds. Reader
 * also carries the source and the current clip's name for its messages, so the loop has to keep
 * that name up to date.
 */
#include "frontend/sound/SoundCatalog.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/json/Json.h"

namespace Frontend {

namespace {
using Json = Engine::Json;

// The message in ParseSoundCatalog spells out -60 itself, so a new limit has to be written there
// too.
constexpr float MIN_LEVEL = -60;

// Holds only a view of the source name, so the string behind it must outlive the reader.
struct Reader {
  std::string_view source;
  std::string clip;

  // An empty `clip` means that no name is known yet, and the message then gives the source alone.
  // Since it never returns, WaveOf can end on it without a return value.
  [[noreturn]] void Fail(const std::string& fault) const {
    const std::string where = clip.empty() ? std::string(source) : std::string(source) + ", clip '" + clip + "'";
    throw std::runtime_error(where + ": " + fault);
  }

  // Only a missing key gives the fallback; a key that is there with the wrong kind of value is a
  // fault and is not replaced by the default.
  template <class T>
  T Get(const Json& object, const char* key, T fallback) const {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    const Json& value = *found;
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>) {
      fits = value.is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
      fits = value.is_string();
    } else {
      fits = Engine::NumberAs<T>(value).has_value();
    }
    if (!fits) Fail(std::string("'") + key + "' has the wrong kind of value");
    return value.get<T>();
  }
  float Seconds(const Json& object, const char* key, float fallback) const {
    const float value = Get<float>(object, key, fallback);
    // NaN is not below 0, so the test for a finite value is what refuses it.
    if (!std::isfinite(value) || value < 0) Fail(std::string("'") + key + "' must be 0 or more");
    return value;
  }

  Wave WaveOf(const std::string& name) const {
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "noise") return Wave::Noise;
    Fail("unknown wave '" + name + "'");
  }

  Tone ToneOf(const Json& json) const {
    if (!json.is_object()) Fail("a tone must be an object");
    Tone tone;
    tone.wave = WaveOf(Get<std::string>(json, "wave", "sine"));
    tone.from = Get<float>(json, "from", tone.from);
    // Falls back to the pitch just read, not to the 440 of Tone: a tone with only "from": 1400
    // stays at 1400 Hz. "from" must therefore be read first.
    tone.to = Get<float>(json, "to", tone.from);
    // Written as a negated "all is well", so that NaN, which fails every comparison, is refused
    // too. AddTone divides by `from` and takes a power of the ratio, which needs both pitches
    // above 0.
    if (!(tone.from > 0 && tone.to > 0 && std::isfinite(tone.from) && std::isfinite(tone.to))) {
      Fail("a tone's pitch must be above 0 Hz");
    }
    tone.start = Seconds(json, "start", 0);
    // A 0 is kept as it is; AddTone reads it as "to the end of the clip".
    tone.length = Seconds(json, "length", 0);
    tone.volume = Get<float>(json, "volume", tone.volume);
    if (!(tone.volume >= 0 && tone.volume <= 1)) Fail("a tone's volume must lie within 0 and 1");
    const std::string envelope = Get<std::string>(json, "envelope", "pluck");
    if (envelope != "pluck" && envelope != "hold") Fail("unknown envelope '" + envelope + "'");
    tone.envelope = envelope == "hold" ? Envelope::Hold : Envelope::Pluck;
    tone.pan = Get<float>(json, "pan", tone.pan);
    if (!(tone.pan >= -1 && tone.pan <= 1)) Fail("a tone's pan must lie within -1 and 1");
    return tone;
  }

  MusicStyle MusicOf(const Json& json) const {
    if (!json.is_object()) Fail("'music' must be an object");
    MusicStyle style;
    style.tempo = Get<float>(json, "tempo", style.tempo);
    if (!(style.tempo >= 30 && style.tempo <= 300)) Fail("a tempo must lie within 30 and 300 beats a minute");
    style.root = Get<int>(json, "root", style.root);
    if (style.root < 24 || style.root > 96) Fail("a root note must lie within MIDI notes 24 and 96");
    const std::string mode = Get<std::string>(json, "mode", "major");
    if (mode != "major" && mode != "minor") Fail("unknown mode '" + mode + "'");
    style.minor = mode == "minor";
    style.drums = Get<bool>(json, "drums", false);
    style.seed = Get<std::uint32_t>(json, "seed", style.seed);
    return style;
  }
};
}  // namespace

std::vector<SoundRecipe> ParseSoundCatalog(std::string_view json, std::string_view source) {
  Reader reader{source, {}};
  std::string error;
  std::optional<Json> read = Engine::ParseJson(json, &error);
  if (!read) reader.Fail("not JSON: " + error);
  const Json parsed = std::move(*read);
  // An iterator into `parsed`, which therefore has to stay alive and unchanged until the loop is
  // done.
  const auto list = parsed.find("sounds");
  if (!parsed.is_object() || list == parsed.end() || !list->is_array()) reader.Fail("needs a list 'sounds'");
  std::vector<SoundRecipe> recipes;
  std::set<std::string> names;
  for (const Json& entry : *list) {
    // Without this, a fault found before the entry's own name is read would be blamed on the clip
    // before it.
    reader.clip.clear();
    if (!entry.is_object()) reader.Fail("every sound must be an object");
    SoundRecipe recipe;
    recipe.name = reader.Get<std::string>(entry, "name", "");
    if (recipe.name.empty()) reader.Fail("a sound has no name");
    reader.clip = recipe.name;
    if (!names.insert(recipe.name).second) reader.Fail("the name is used twice");
    // The fallback of 0 fails the next check, so a missing length is refused without a test of its
    // own.
    recipe.length = reader.Get<float>(entry, "length", 0);
    if (!(recipe.length > 0 && std::isfinite(recipe.length))) reader.Fail("the length must be above 0 seconds");
    // Here the fallback of 0 would pass as a valid level, full scale, so a missing key has to be
    // caught separately.
    if (!entry.contains("level")) reader.Fail("needs a 'level', its peak in dB of full scale");
    recipe.level = reader.Get<float>(entry, "level", 0);
    if (!(recipe.level >= MIN_LEVEL && recipe.level <= 0)) reader.Fail("the level must lie within -60 and 0 dB");
    if (const auto tones = entry.find("tones"); tones != entry.end()) {
      if (!tones->is_array()) reader.Fail("'tones' must be a list");
      for (const Json& tone : *tones) recipe.tones.push_back(reader.ToneOf(tone));
    }
    if (const auto music = entry.find("music"); music != entry.end()) recipe.music = reader.MusicOf(*music);
    // True when both are given or neither is. Tones alone compare false with true and pass; tones
    // with music compare false with false and fail. An empty 'tones' list counts as no tones.
    if (recipe.tones.empty() == !recipe.music) reader.Fail("a sound needs either tones or music");
    recipes.push_back(std::move(recipe));
  }
  return recipes;
}

std::vector<SoundRecipe> ReadSoundCatalog(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSoundCatalog(text.str(), file.string());
}

}  // namespace Frontend
