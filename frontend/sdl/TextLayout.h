#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace Frontend {

// A stretch of one line in one colour, with its measured width in pixels.
struct TextPiece {
  std::string text;
  Engine::Color color;
  int width = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  int width = 0;  // without the spaces at its end
};

// Breaks coloured runs into lines: at every '\n', and at spaces where the next word would pass `maxWidth` (a word
// wider than that stands alone on its line). Spaces at a line's end do not count towards its width. `measure`
// gives the width of a string in pixels. There is always at least one line.
std::vector<TextLine> LayOutText(const std::vector<Engine::TextRun>& runs, int maxWidth,
                                 const std::function<int(const std::string&)>& measure);

}  // namespace Frontend
