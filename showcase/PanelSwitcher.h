#pragma once
// Shows one panel of a set at a time and marks its tab.
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace showcase {

class PanelSwitcher : public engine::Component {
  VORNAL_COMPONENT(PanelSwitcher)
 public:
  std::vector<engine::Ref<engine::GameObject>> panels;
  std::vector<engine::Ref<engine::Image>> tabs;  // one per panel
  engine::Color activeColor{0.23f, 0.52f, 0.96f, 1.0f};
  engine::Color idleColor{0.2f, 0.24f, 0.32f, 1.0f};
  int current = 0;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Show(int index);
};

}  // namespace showcase
