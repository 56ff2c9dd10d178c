#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };
struct TextAlignment {
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
};

// A text label drawn in its rectangle. Labels let the pointer through unless `raycastTarget` is set.
class Text : public Graphic {
 public:
  Text() : Graphic(false) {}

  std::string text;
  int fontSize = 32;  // canvas units
  TextAlignment alignment;
  bool richText = true;
  bool shrinkToFit = false;  // one line drawn smaller, where it would be wider than the rectangle, so it fits

  // The runs to draw, in the label's colour (with the alpha of the canvas groups above) where no tag says
  // otherwise; one run of the whole text when rich text is off.
  std::vector<TextRun> Runs() const;
};

}  // namespace Engine
