#pragma once
// The on-screen stick: pressing or dragging inside it sets two virtual axes to the
// offset from its centre, one at the rim; letting go returns them to 0. The first
// finger on it steers it until it lifts; other fingers on it are ignored.
#include <optional>

#include "engine/ui/PointerEvents.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform;

class VirtualStick : public Component, public PointerDownHandler, public DragHandler {
  VORNAL_COMPONENT(VirtualStick)
 public:
  std::string horizontalAxis = "Mouse X";
  std::string verticalAxis = "Mouse Y";
  Ref<RectTransform> handle;  // the knob, moved with the finger
  float radius = 0.0f;        // canvas units; 0: half the stick's width

  void Describe(Describer& d) override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  bool DragsAtOnce() const override { return true; }

  Vector2 value() const { return value_; }

 private:
  void Set(Vector2 v);
  void Follow(Vector2 screenPoint);

  Vector2 value_;
  std::optional<int> owner_;  // pointer id of the finger steering it
};

}  // namespace engine
