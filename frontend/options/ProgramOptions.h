#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Frontend {

// What the game program was asked to do.
struct ProgramOptions {
  bool headless = false;  // no window, no audio device: frames on the manual clock
  bool demo = false;      // the demo scene instead of the game
  bool help = false;
  bool showFps = false;  // the battle shows its frame rate
  std::optional<std::uint32_t> seed;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> screenshot;
  double after = 0;           // seconds before the screenshot is taken
  std::optional<int> frames;  // frames to run, then stop
  std::optional<std::filesystem::path> inputScript;  // input played into the game from this file
  std::optional<std::filesystem::path> frameLog;     // the window writes each frame's work time here
  std::optional<std::string> cloudUrl;               // a profile server instead of the embedded cloud database
  // `--cloud-faults=…` is read by the cloud's own option reader; it is accepted here and checked there.
};

struct ParsedOptions {
  ProgramOptions options;
  std::string error;  // empty when the command line is sound
};

// Reads `--headless`, `--demo`, `--help`, `--show-fps`, `--seed N` (0 to 4294967295), `--data-dir DIR`,
// `--screenshot FILE`, `--after SECONDS` (0 or more; only with a screenshot), `--frames N` (1 or more),
// `--input-script FILE`, `--frame-log FILE` (not with `--headless`), `--cloud URL` and `--cloud-faults=…`.
// Options that take a value take it as the next argument or after "=". Anything else is an error.
ParsedOptions ParseProgramOptions(int argc, const char* const* argv);

// The usage text for --help and errors.
std::string ProgramUsage();

}  // namespace Frontend
