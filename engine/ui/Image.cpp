/*
 * Works out which part of an image a fill leaves visible, as a cut-down rectangle or as a pie.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::SetFillAmount(float amount) {
  if (!std::isnan(amount)) _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::FilledRect(const Rect& full) const {
  Rect shown = full;
  if (FilledBy(FillMethod::Horizontal)) {
    shown.width = full.width * _fillAmount;
    // Moving the left edge keeps the right one in place: x 0, width 200 and amount 0.25 give width
    // 50 at x 150.
    if (fillOrigin == FillOrigin::Right) shown.x = full.xMax() - shown.width;
  } else if (FilledBy(FillMethod::Vertical)) {
    shown.height = full.height * _fillAmount;
    if (fillOrigin == FillOrigin::Top) shown.y = full.yMax() - shown.height;
  }
  return shown;
}

Image::Arc Image::FilledArc() const {
  if (!FilledBy(FillMethod::Radial360)) return {0, 360};
  float start = 0;
  switch (fillOrigin) {
    case FillOrigin::Right:
      start = 0;
      break;
    case FillOrigin::Top:
      start = 90;
      break;
    case FillOrigin::Left:
      start = 180;
      break;
    case FillOrigin::Bottom:
      start = 270;
      break;
  }
  const float sweep = 360 * _fillAmount;
  // Angles grow counter-clockwise, so a clockwise quarter from the top is start 90, sweep -90.
  return {start, fillClockwise ? -sweep : sweep};
}

}  // namespace Engine
