#pragma once
// A value in a range, set by pressing or dragging along the slider. A change calls
// the bound operations with the new value, and only when the value really changes.
#include "engine/ui/Bindings.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public DragHandler {
  VORNAL_COMPONENT(Slider)
 public:
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  std::string direction = "LeftToRight";  // or "RightToLeft", "BottomToTop", "TopToBottom"
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
  std::vector<Ref<GameObject>> onValueChangedTargets;
  std::vector<std::string> onValueChangedCalls;  // operations taking a float
  UiEvent onValueChanged;  // runtime listeners, with the float

  void Describe(Describer& d) override;
  void Awake() override;

  // Clamps (and rounds for whole numbers); notifies when the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  bool DragsAtOnce() const override { return true; }
  // Moves the fill and the handle to the value (the widget layer, before layout);
  // true when either moved.
  bool UpdateVisuals();

 private:
  float Clamped(float v) const;
  void SetFromPointer(Vector2 screenPoint);
};

}  // namespace engine
