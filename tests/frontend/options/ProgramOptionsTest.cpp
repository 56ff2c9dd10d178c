/*
 * Runs command lines through ParseProgramOptions and checks both outcomes: options filled in with
 * an empty error, or an error in exact wording. The two table tests go through Parse, which puts a
 * program name in front of a row's own arguments, while the last test calls the parser directly
 * with a count of zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "frontend/options/ProgramOptions.h"

namespace Frontend {
namespace {

// Takes the list by value, so inserting the program name leaves the caller's table as it was. No
// null follows the last argument, so the count alone tells where the list ends.
ParsedOptions Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "valdrenn-game");
  return ParseProgramOptions(static_cast<int>(args.size()), args.data());
}

TEST(ProgramOptionsTest, OptionsAreReadWithTheirValues) {
  struct Case {
    std::vector<const char*> args;
    std::function<bool(const ProgramOptions&)> holds;
  };
  const Case cases[] = {
      {{},
       [](const ProgramOptions& o) {
         return !o.headless && !o.demo && !o.seed && !o.frames && !o.screenshot && !o.showFps;
       }},
      {{"--show-fps"}, [](const ProgramOptions& o) { return o.showFps; }},
      {{"--headless", "--demo"}, [](const ProgramOptions& o) { return o.headless && o.demo; }},
      {{"--seed", "4294967295"}, [](const ProgramOptions& o) { return o.seed == 4294967295u; }},
      {{"--seed=0"}, [](const ProgramOptions& o) { return o.seed == 0u; }},
      {{"--frames", "30"}, [](const ProgramOptions& o) { return o.frames == 30; }},
      {{"--data-dir", "/tmp/x y"}, [](const ProgramOptions& o) { return o.dataDir == "/tmp/x y"; }},
      {{"--screenshot", "out.png", "--after", "2.5"},
       [](const ProgramOptions& o) { return o.screenshot == "out.png" && o.after == 2.5; }},
      {{"--screenshot=out.png"}, [](const ProgramOptions& o) { return o.screenshot == "out.png" && o.after == 0; }},
      {{"--cloud-faults=signin=fault:no network"}, [](const ProgramOptions& o) { return !o.headless; }},
      {{"--frame-log", "frames.txt"}, [](const ProgramOptions& o) { return o.frameLog == "frames.txt"; }},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = Parse(c.args);
    // The first row has no arguments, so args[0] is read for the label only after the empty check.
    EXPECT_EQ(parsed.error, "") << (c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_TRUE(c.holds(parsed.options)) << (c.args.empty() ? "(none)" : c.args[0]);
  }
}

TEST(ProgramOptionsTest, ABadCommandLineIsRefusedWithTheReason) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  // Limits are tried one step outside: 4294967296 is refused where the test above accepts
  // 4294967295, and 0 frames where the least is 1. The rows with a bad --after value also give
  // --screenshot, since without it --after is refused for a different reason.
  const Case cases[] = {
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not \"-1\""},
      {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295, not \"4294967296\""},
      {{"--frames", "0"}, "--frames takes a whole number of 1 or more, not \"0\""},
      {{"--frames", "12x"}, "--frames takes a whole number of 1 or more, not \"12x\""},
      {{"--screenshot", "a.png", "--after", "nan"}, "--after takes seconds, 0 or more, not \"nan\""},
      {{"--screenshot", "a.png", "--after", "-1"}, "--after takes seconds, 0 or more, not \"-1\""},
      {{"--after", "2"}, "--after needs --screenshot"},
      {{"--data-dir="}, "--data-dir needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--cloud-faults"}, "--cloud-faults takes its rules after \"=\""},
      {{"--headless", "--frame-log", "f.txt"}, "--frame-log is for window runs, not --headless"},
      {{"--frame-log"}, "--frame-log needs a value"},
      {{"--fullscreen"}, "unknown option --fullscreen"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}

TEST(ProgramOptionsTest, AnEmptyArgumentListReadsAsNoOptions) {
  // The count of zero leaves out even the program name. The array still holds one null because C++
  // has no zero-length arrays.
  const char* const none[] = {nullptr};
  EXPECT_EQ(ParseProgramOptions(0, none).error, "");
}

}  // namespace
}  // namespace Frontend
