/*
 * Picks the runs to draw, parsing colour tags only when rich text is on.
 */
#include "engine/ui/Text.h"

namespace Engine {

std::vector<TextRun> Text::Runs() const {
  const Color base = EffectiveColor();
  if (richText) return ParseRichText(text, base);
  if (text.empty()) return {};
  return {TextRun{text, base}};
}

}  // namespace Engine
