#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace Engine {

// A stretch of text drawn in one colour.
struct TextRun {
  std::string text;
  Color color;
  bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs by colour tags: `<color=#RRGGBB>` or `<color=#RRGGBBAA>` starts a colour (whose
// alpha is multiplied by the base alpha), `</color>` returns to the colour outside it; tags nest, and a tag left
// open runs to the end. Anything that is not such a tag, including a `</color>` with nothing open, is text.
// Neighbouring runs of one colour are joined; empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);

}  // namespace Engine
