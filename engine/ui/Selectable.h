#pragma once
// Base of widgets that respond to the pointer: buttons, sliders, toggles. Tints its
// target graphic by state; a widget that is not interactable does not respond.
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public PointerDownHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
  Color normalColor = Color::white();
  Color highlightedColor{0.92f, 0.92f, 0.92f, 1.0f};
  Color pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

  // Interactable here and not switched off by an enclosing canvas group.
  bool IsInteractable() const;
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  // The widget layer tells which selectable the mouse is over.
  void SetHovered(bool on) { hovered_ = on; }
  // Tints the target graphic for the current state (the widget layer, each frame).
  void UpdateTint();
  bool pressed() const { return pressed_; }
  void OnDisable() override;

 protected:
  void DescribeSelectable(Describer& d);

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
