/*
 * Turns one finger's position over the widget into two virtual axes and moves the knob to match. A
 * press claims the stick, drags by that pointer update it, and its lift or a disable frees it and
 * zeroes the axes.
 */
#include "engine/ui/VirtualStick.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VirtualStick::Describe(Describer& d) {
  d.Field("horizontalAxis", horizontalAxis);
  d.Field("verticalAxis", verticalAxis);
  d.Field("handle", handle);
  d.Field("radius", radius);
}

void VirtualStick::OnDisable() {
  owner_.reset();
  Set({});
}

void VirtualStick::OnPointerDown(const PointerEventData& e) {
  if (owner_ || !isActiveAndEnabled()) return;
  owner_ = e.pointerId;
  Follow(e.position);
}

void VirtualStick::OnDrag(const PointerEventData& e) {
  if (owner_ == e.pointerId) Follow(e.position);
}

void VirtualStick::OnPointerUp(const PointerEventData& e) {
  if (owner_ != e.pointerId) return;
  owner_.reset();
  Set({});
}

void VirtualStick::Follow(Vector2 screenPoint) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || !isActiveAndEnabled()) return;
  Rect r = rt->rect();
  Vector2 center(r.x + r.width / 2, r.y + r.height / 2);
  float reach = radius > 0 ? radius : r.width / 2;
  // Guards the division below when no radius is set and the rect has no width.
  if (reach <= 0) return;
  // With a reach of 50, a finger 25 right of the centre gives (0.5, 0); one 100 right gives (2,
  // 0), clamped to (1, 0).
  Set(Vector2::ClampMagnitude((rt->ScreenToLocal(screenPoint) - center) / reach, 1.0f));
}

void VirtualStick::Set(Vector2 v) {
  value_ = v;
  Input::SetVirtualAxis(horizontalAxis, v.x);
  Input::SetVirtualAxis(verticalAxis, v.y);
  if (RectTransform* knob = handle.get()) {
    auto* rt = GetComponent<RectTransform>();
    float reach = radius > 0 ? radius : (rt ? rt->rect().width / 2 : 0);
    knob->anchoredPosition = v * reach;
  }
}

}  // namespace engine
