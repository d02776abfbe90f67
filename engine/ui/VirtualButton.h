#pragma once
// An on-screen button that holds a virtual button (by default "Fire1") while pressed
// by any finger.
#include <set>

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
  bool held() const { return !pressing_.empty(); }

 private:
  std::set<int> pressing_;  // pointer ids on the button
};

}  // namespace engine
