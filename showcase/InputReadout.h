#pragma once
// A label that shows the live input: virtual axes, fire button, pointer and tilt.
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace showcase {

class InputReadout : public engine::Component {
  VORNAL_COMPONENT(InputReadout)
 public:
  engine::Ref<engine::Text> label;

  void Describe(engine::Describer& d) override;
  void Update() override;
};

}  // namespace showcase
