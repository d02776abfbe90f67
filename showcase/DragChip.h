#pragma once
// A widget the player drags around the screen; a label tells where it is.
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Text;
}

namespace showcase {

class DragChip : public engine::Component, public engine::DragHandler {
  VORNAL_COMPONENT(DragChip)
 public:
  engine::Ref<engine::Text> label;

  void Describe(engine::Describer& d) override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnEndDrag(const engine::PointerEventData& e) override;

 private:
  void Tell(const char* what);
  engine::Vector2 grab_;  // pointer minus the chip's position when the drag began
};

}  // namespace showcase
