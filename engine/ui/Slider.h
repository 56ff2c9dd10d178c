#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// A bar showing a value between `minValue` and `maxValue` (0 to 1 unless set): the fill rectangle, if one is
// given, is stretched from the left over the value's share of its parent, and the handle, if one is given, stands
// centred on the fill's end at its own width, over the parent's height. Set by code; a `draggable` one the user
// also sets by pressing and dragging along it.
class Slider : public Behaviour {
 public:
  float value() const { return _value; }
  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  // Kept within the range; a NaN is refused. `onValueChanged` runs when the value changes.
  void SetValue(float value);
  // Where the value lies in the range, 0 to 1 (0 for an empty range).
  float normalizedValue() const;
  // A range with min above max (or a NaN) is refused: false, and nothing changes. The value is kept within it.
  bool SetRange(float minValue, float maxValue);

  bool draggable = false;
  // The pointer handler: the value under a screen point, by where it lies between the bar's left and right edges
  // (beyond them, the ends). Nothing changes for a point its canvas cannot place.
  void DragTo(Vector2 screenPoint);

  void SetFillRect(RectTransform* fill);
  RectTransform* fillRect() const { return _fill.Get(); }
  // The handle keeps its width (`sizeDelta.x`) as it moves.
  void SetHandleRect(RectTransform* handle);
  RectTransform* handleRect() const { return _handle.Get(); }

  Event<float> onValueChanged;

 private:
  void ShowFill();

  float _value = 0;
  float _min = 0;
  float _max = 1;
  Ref<RectTransform> _fill;
  Ref<RectTransform> _handle;
};

}  // namespace Engine
