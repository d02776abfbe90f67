#pragma once
// Draws with the GUI pass in a screen corner: a turning picture and a label, so the
// pass's pictures, labels, tint and matrix can be seen next to the widgets.
#include "engine/core/Object.h"

namespace showcase {

class GuiBadge : public engine::Component {
  VORNAL_COMPONENT(GuiBadge)
 public:
  engine::AssetRef picture{"texture"};
  std::string caption = "GUI pass";
  float degreesPerSecond = 90.0f;

  void Describe(engine::Describer& d) override;
  void OnGUI() override;
};

}  // namespace showcase
