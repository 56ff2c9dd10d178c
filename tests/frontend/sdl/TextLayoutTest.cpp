/*
 * Lays out coloured runs with a made-up measure of 10 pixels per byte, so that expected widths can
 * be worked out by hand without a font. Lay turns the resulting lines into strings that show the
 * pieces and the width, and a table compares them.
 */
#include <gtest/gtest.h>

#include "frontend/sdl/TextLayout.h"

namespace Frontend {
namespace {
using Engine::Color;
using Engine::TextRun;

constexpr Color RED{1, 0, 0}, BLUE{0, 0, 1};

// Each character 10 pixels wide; a line shown as its pieces joined by "|".
std::vector<std::string> Lay(const std::vector<TextRun>& runs, int maxWidth) {
  const auto lines = LayOutText(runs, maxWidth, [](const std::string& s) { return static_cast<int>(s.size()) * 10; });
  std::vector<std::string> shown;
  for (const TextLine& line : lines) {
    std::string text;
    int width = 0;
    for (const TextPiece& piece : line.pieces) {
      text += (text.empty() ? "" : "|") + piece.text;
      width += piece.width;
    }
    // A space dropped at a wrap must be missing from the line's width and from its pieces' widths
    // alike.
    EXPECT_EQ(line.width, width) << text;
    shown.push_back(text + " (" + std::to_string(line.width) + ")");
  }
  return shown;
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndAtSpacesBeforeTheBoxEdge) {
  struct Case {
    const char* what;
    std::vector<TextRun> runs;
    int maxWidth;
    std::vector<std::string> lines;
  };
  // In the second case "one two three" measures 130 against a box of 80, so it breaks after "two",
  // and the uncounted space leaves 70 and 50. Inside a line a space counts: "ab " and "cd" give 30
  // + 20 = 50.
  const Case cases[] = {
      {"fits", {{"one two", RED}}, 70, {"one two (70)"}},
      {"wraps before the word that passes the edge", {{"one two three", RED}}, 80, {"one two (70)", "three (50)"}},
      {"a newline breaks", {{"a\nb", RED}}, 500, {"a (10)", "b (10)"}},
      {"an empty line is kept", {{"a\n\nb", RED}}, 500, {"a (10)", " (0)", "b (10)"}},
      {"a word wider than the box stands alone", {{"tremendous ok", RED}}, 50, {"tremendous (100)", "ok (20)"}},
      {"spaces at the end do not count", {{"ab   ", RED}}, 500, {"ab (20)"}},
      {"colours stay apart on a line", {{"ab ", RED}, {"cd", BLUE}}, 500, {"ab |cd (50)"}},
      {"a wrap between runs", {{"aaaa ", RED}, {"bbbb", BLUE}}, 60, {"aaaa (40)", "bbbb (40)"}},
      {"no text", {}, 100, {" (0)"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lay(c.runs, c.maxWidth), c.lines) << c.what;
}

}  // namespace
}  // namespace Frontend
