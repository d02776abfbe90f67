#pragma once
// Counts the clicks of the buttons bound to it and shows the count.
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace showcase {

class ClickCounter : public engine::Component {
  VORNAL_COMPONENT(ClickCounter)
 public:
  engine::Ref<engine::Text> label;
  int clicks = 0;

  void Describe(engine::Describer& d) override;
  void Start() override { Show(); }
  void Click();
  void Add(int n);
  void Reset();

 private:
  void Show();
};

}  // namespace showcase
