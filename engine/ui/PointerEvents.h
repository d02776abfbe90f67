#pragma once
// Pointer events the widget layer delivers. A component receives those whose
// handler it implements; the event goes to the topmost widget under the pointer,
// or the nearest ancestor of it that handles the event.
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
  int pointerId = -1;       // -1 the mouse, else the touch's finger
  Vector2 position;         // screen pixels, origin bottom-left
  Vector2 delta;            // since the last event of this press
  Vector2 pressPosition;    // where the press began
  bool dragging = false;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) = 0;
  virtual void OnPointerUp(const PointerEventData&) {}
};

// A press and a release on the same widget.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData&) = 0;
};

// Drag events: begin once the pointer has moved a few pixels while pressed (at once
// when DragsAtOnce), then one per move, then end at release.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
  virtual bool DragsAtOnce() const { return false; }
};

}  // namespace engine
