/*
 * Turns the program's arguments into a `ParsedOptions`: a `Reader` walks them once from left to
 * right, and each step takes one option together with its value. The first error stops the walk
 * and is the one reported. Rules that tie two options together are checked after the walk, so the
 * order of the options does not matter. An option given twice keeps its last value. The result
 * holds its own copies, not views of `argv`.
 */
#include "frontend/options/ProgramOptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "services/cloud/CloudFaults.h"

namespace Frontend {

namespace {
// Accepts the text only when the number uses all of it: "12x", " 12", "+12" and "" give nothing. A
// number too large for the type gives nothing too, as does "-1" for an unsigned type.
template <typename Number>
std::optional<Number> ReadNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Good for one `Read`, which moves the result out. It keeps pointers into `argv`, which must stay
// alive until then.
class Reader {
 public:
  // The arguments after the program's name (none when argc is 0 or 1).
  Reader(int argc, const char* const* argv) {
    if (argc > 1) _args.assign(argv + 1, argv + argc);
  }

  ParsedOptions Read() {
    while (_next < _args.size() && _result.error.empty()) ReadOne();
    // `after` is 0 both by default and after `--after 0`, so only `_afterGiven` can tell that the
    // option was used.
    if (_result.error.empty() && _afterGiven && !_result.options.screenshot) Fail("--after needs --screenshot");
    if (_result.error.empty() && _result.options.frameLog && _result.options.headless) {
      Fail("--frame-log is for window runs, not --headless");
    }
    return std::move(_result);
  }

 private:
  void ReadOne() {
    std::string_view arg = _args[_next++];
    ProgramOptions& options = _result.options;
    std::optional<std::string_view> inlineValue;
    // Only the first "=" splits: `--data-dir=a=b` has the value "a=b". Short options are not
    // split, so `-h=1` ends as an unknown option.
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
      inlineValue = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
    }
    // Set anew for each option, also to nothing, so that one option's value never reaches the
    // next.
    _inline = inlineValue;
    if (arg == "--cloud-faults") {
      // Only the "=" is required here; the next argument is never taken as the rules.
      if (!inlineValue) Fail("--cloud-faults takes its rules after \"=\"");
      return;
    }
    if (arg == "--headless") return Flag(arg, options.headless);
    if (arg == "--demo") return Flag(arg, options.demo);
    // Reading goes on after this, so a later bad option still gives an error.
    if (arg == "--help" || arg == "-h") return Flag(arg, options.help);
    if (arg == "--show-fps") return Flag(arg, options.showFps);
    if (arg == "--data-dir") {
      if (const auto value = Value(arg)) options.dataDir = std::filesystem::path(*value);
      return;
    }
    if (arg == "--cloud") {
      if (const auto value = Value(arg)) options.cloudUrl = std::string(*value);
      return;
    }
    if (arg == "--screenshot") {
      if (const auto value = Value(arg)) options.screenshot = std::filesystem::path(*value);
      return;
    }
    if (arg == "--frame-log") {
      if (const auto value = Value(arg)) options.frameLog = std::filesystem::path(*value);
      return;
    }
    if (arg == "--input-script") {
      if (const auto value = Value(arg)) options.inputScript = std::filesystem::path(*value);
      return;
    }
    if (arg == "--seed") {
      const auto value = Value(arg);
      const auto seed = value ? ReadNumber<std::uint32_t>(*value) : std::nullopt;
      if (!seed) return Fail(value, "--seed takes a whole number from 0 to 4294967295");
      options.seed = *seed;
      return;
    }
    if (arg == "--frames") {
      const auto value = Value(arg);
      const auto frames = value ? ReadNumber<int>(*value) : std::nullopt;
      if (!frames || *frames < 1) return Fail(value, "--frames takes a whole number of 1 or more");
      options.frames = *frames;
      return;
    }
    if (arg == "--after") {
      const auto value = Value(arg);
      const auto seconds = value ? ReadNumber<double>(*value) : std::nullopt;
      // `from_chars` also reads "inf" and "nan", and a NaN would pass the `< 0` test, hence the
      // check for a finite number.
      if (!seconds || !std::isfinite(*seconds) || *seconds < 0) return Fail(value, "--after takes seconds, 0 or more");
      options.after = *seconds;
      _afterGiven = true;
      return;
    }
    // No value has been taken yet, so `_next - 1` is still this argument, and the message shows it
    // whole with any "=value" cut from `arg`.
    Fail("unknown option " + std::string(_args[_next - 1]));
  }

  void Flag(std::string_view name, bool& flag) {
    // Even an empty value is refused: `--demo=` fails like `--demo=1`.
    if (_inline) return Fail(std::string(name) + " takes no value");
    flag = true;
  }
  // The option's value: after "=", else the next argument. Nothing (and an error) when it is missing.
  std::optional<std::string_view> Value(std::string_view name) {
    if (_inline) {
      if (_inline->empty()) Fail(std::string(name) + " needs a value");
      return _inline->empty() ? std::nullopt : _inline;
    }
    if (_next >= _args.size()) {
      Fail(std::string(name) + " needs a value");
      return std::nullopt;
    }
    // Taken even when it starts with "-", so `--frames -1` fails on its range, not as a missing
    // value.
    return std::string_view(_args[_next++]);
  }
  // For a value that breaks its option's rule, as in `--frames takes a whole number of 1 or more,
  // not "0"`. Without a value it adds nothing, since `Value` has already recorded the error.
  void Fail(const std::optional<std::string_view>& value, const std::string& rule) {
    if (value) Fail(rule + ", not \"" + std::string(*value) + "\"");
  }
  void Fail(std::string error) {
    if (_result.error.empty()) _result.error = std::move(error);
  }

  std::vector<const char*> _args;
  std::size_t _next = 0;
  std::optional<std::string_view> _inline;
  bool _afterGiven = false;
  ParsedOptions _result;
};
}  // namespace

ParsedOptions ParseProgramOptions(int argc, const char* const* argv) { return Reader(argc, argv).Read(); }

std::string ProgramUsage() {
  return "usage: valdrenn-game [options]\n"
         "  --headless            no window and no sound device; frames on a manual clock, then a status line\n"
         "  --frames N            run N frames, then stop (headless runs default to 600)\n"
         "  --screenshot FILE     write a PNG picture of the window, then stop\n"
         "  --after SECONDS       ... once this much time has passed (default 0: the first frame)\n"
         "  --frame-log FILE      write each window frame's work time to FILE (a line per frame)\n"
         "  --seed N              seed the random generator (default: from the system)\n"
         "  --show-fps            show the frame rate in battles\n"
         "  --data-dir DIR        keep the game's data in DIR\n"
         "  --demo                show the demo scene instead of the game\n"
         "  --input-script FILE   play keys, taps, button presses and typing from FILE at their times\n"
         "  --cloud URL           keep the profile on the profile server at URL (also $VALDRENN_CLOUD_URL;\n"
         "                        default: the embedded database in the data folder)\n"
         "  " +
         std::string(Services::CloudFaults::OPTION) + "RULES  inject cloud faults, e.g. signin=fault:no network\n";
}

}  // namespace Frontend
