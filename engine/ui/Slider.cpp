/*
 * Turns pointer positions and direct calls into a value within the limits, and that value into
 * anchors for the fill and the handle. A press or a drag goes through SetFromPointer and
 * SetNormalizedValue to SetValue, the path that notifies; Awake and SetValueWithoutNotify store
 * silently.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Describe(Describer& d) {
  DescribeSelectable(d);
  d.Field("fillRect", fillRect);
  d.Field("handleRect", handleRect);
  d.Field("direction", direction);
  d.Field("minValue", minValue);
  d.Field("maxValue", maxValue);
  d.Field("wholeNumbers", wholeNumbers);
  d.Field("value", value);
  d.Field("onValueChangedTargets", onValueChangedTargets);
  d.Field("onValueChangedCalls", onValueChangedCalls);
  d.Op("SetValue", this, &Slider::SetValue);
}

void Slider::Awake() {
  value = Clamped(value);
  UpdateVisuals();
}

float Slider::Clamped(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // A stored NaN would never equal itself, so SetValue would notify on every call.
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clamped(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  v = Clamped(v);
  // Compared after clamping: with limits 0 and 1 and the value at 1, SetValue(5) becomes 1 and
  // notifies nobody.
  if (v == value) return;
  value = v;
  UpdateVisuals();
  InvokeBindings(onValueChangedTargets, onValueChangedCalls, value);
  onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Swapped ones work: from 10 to 0, a value of 7.5 gives 0.25.
  if (maxValue == minValue) return 0;
  return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

void Slider::SetFromPointer(Vector2 screenPoint) {
  // Along the area the handle slides in, else along the slider itself.
  RectTransform* area = nullptr;
  if (handleRect && handleRect->gameObject().parent())
    area = handleRect->gameObject().parent()->GetComponent<RectTransform>();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Rect r = area->rect();
  Vector2 p = area->ScreenToLocal(screenPoint);
  bool vertical = direction == "BottomToTop" || direction == "TopToBottom";
  // Measured from the area's low edge: x -50, width 200 and a press at 0 give 0.25, which
  // RightToLeft turns into 0.75.
  float t = vertical ? (r.height > 0 ? (p.y - r.y) / r.height : 0) : (r.width > 0 ? (p.x - r.x) / r.width : 0);
  if (direction == "RightToLeft" || direction == "TopToBottom") t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

bool Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool vertical = direction == "BottomToTop" || direction == "TopToBottom";
  bool reversed = direction == "RightToLeft" || direction == "TopToBottom";
  int axis = vertical ? 1 : 0;
  bool moved = false;
  auto set = [axis, &moved](LayoutVector& v, float x) {
    Vector2 next = v;
    float& at = axis ? next.y : next.x;
    moved = moved || at != x;
    at = x;
    v = next;
  };
  // The fill grows from the start edge: t 0.25 spans 0 to 0.25, or 0.75 to 1 when reversed.
  if (RectTransform* fill = fillRect.get()) {
    set(fill->anchorMin, reversed ? 1 - t : 0);
    set(fill->anchorMax, reversed ? 1 : t);
  }
  if (RectTransform* handle = handleRect.get()) {
    set(handle->anchorMin, reversed ? 1 - t : t);
    set(handle->anchorMax, reversed ? 1 - t : t);
  }
  return moved;
}

}  // namespace engine
