#pragma once
// An on-screen button that holds a virtual button (by default "Fire1") while pressed.
#include "engine/ui/PointerEvents.h"
#include "engine/core/Object.h"

namespace engine {

class VirtualButton : public Component, public PointerDownHandler {
  VORNAL_COMPONENT(VirtualButton)
 public:
  std::string buttonName = "Fire1";

  void Describe(Describer& d) override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

}  // namespace engine
