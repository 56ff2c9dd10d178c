#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: a horizontal fill from the left or right edge, a vertical one from the bottom or top
// edge (any other side counts as left, or bottom), a radial one at the middle of the named side.
enum class FillOrigin { Bottom, Right, Top, Left };

// A rectangle drawn with a sprite (a name the front end maps to a picture; empty for a plain rectangle) tinted
// by `color`. A filled image shows only `fillAmount` of itself, growing from `fillOrigin`.
class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;  // radial fills only

  float fillAmount() const { return _fillAmount; }
  // Kept within 0 to 1; a NaN is refused and changes nothing.
  void SetFillAmount(float amount);

  // The part of `full` a horizontal or vertical fill shows; `full` itself for other images.
  Rect FilledRect(const Rect& full) const;
  // The pie a radial fill shows: it starts at `startDegrees` (counter-clockwise from the +x axis, 0 to 360) and
  // sweeps `sweepDegrees` (negative when clockwise). A full turn for other images.
  struct Arc {
    float startDegrees;
    float sweepDegrees;
  };
  Arc FilledArc() const;

 private:
  bool FilledBy(FillMethod method) const { return type == ImageType::Filled && fillMethod == method; }
  float _fillAmount = 1;
};

}  // namespace Engine
