/*
 * Turns a value within a range into anchors on the fill and handle rectangles. Drags and code both
 * pass through `SetValue`, which clamps, updates the rectangles and only then tells listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void Slider::SetValue(float value) {
  if (std::isnan(value)) return;
  const float kept = std::clamp(value, _min, _max);
  if (kept == _value) return;
  _value = kept;
  ShowFill();
  onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0; }

bool Slider::SetRange(float minValue, float maxValue) {
  // Written as a negation so that a NaN bound, which fails every comparison, is refused too.
  if (!(minValue <= maxValue)) return false;
  _min = minValue;
  _max = maxValue;
  // `SetValue` returns early for a value that still fits, though its share has changed: 0.5 goes
  // from half to a quarter when 0 to 1 becomes 0 to 2.
  ShowFill();
  SetValue(std::clamp(_value, _min, _max));
  return true;
}

void Slider::DragTo(Vector2 screenPoint) {
  const auto* rect = GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->canvas() : nullptr;
  const auto point = canvas ? canvas->ScreenToCanvasPoint(screenPoint) : std::nullopt;
  if (!point) return;
  const Rect bar = rect->CanvasRect();
  if (bar.width <= 0) return;
  SetValue(_min + (_max - _min) * std::clamp((point->x - bar.x) / bar.width, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* fill) {
  _fill = Ref<RectTransform>(fill);
  ShowFill();
}

void Slider::SetHandleRect(RectTransform* handle) {
  _handle = Ref<RectTransform>(handle);
  ShowFill();
}

void Slider::ShowFill() {
  if (RectTransform* fill = _fill.Get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {normalizedValue(), 1};
    fill->anchoredPosition = {};
    fill->sizeDelta = {};
  }
  if (RectTransform* handle = _handle.Get()) {
    handle->anchorMin = {normalizedValue(), 0};
    handle->anchorMax = {normalizedValue(), 1};
    handle->pivot = {0.5f, 0.5f};
    handle->anchoredPosition = {};
    // Only the height is reset, as the anchors already span it; `sizeDelta.x` holds the handle's
    // width.
    handle->sizeDelta.y = 0;
  }
}

}  // namespace Engine
