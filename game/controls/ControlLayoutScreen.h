#pragma once
// The screen where the player drags the combat HUD's controls to new places. It opens
// over the panel it came from (the pause panel, the menu's settings) and goes back
// to it with Done; Reset puts every control back to its authored place.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

class ControlLayoutScreen : public engine::Component {
  VORNAL_COMPONENT(ControlLayoutScreen)
 public:
  engine::Ref<engine::GameObject> backdrop;  // a still of the flight, shown where no flight runs behind

  void Describe(engine::Describer& d) override;
  void LateUpdate() override;

  // Hides the panel at that path and shows this screen in its place.
  void OpenFrom(std::string panelPath);
  // Hides this screen and shows the panel it was opened from again.
  void Done();
  void ResetLayout();

 private:
  engine::Ref<engine::GameObject> from_;
};

}  // namespace game
