#pragma once
// Developer aid (debug builds): shows the touches and taps, and a button after a double tap.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace game {

class TouchCounter : public engine::Component {
  VORNAL_COMPONENT(TouchCounter)
 public:
  engine::Ref<engine::Text> TouchCount;
  engine::Ref<engine::GameObject> Button;
  int tapCount = 0;  // taps in the current half-second window
  engine::Ref<engine::Text> TapCount;
  int OnOffButton = 2;  // 2: button off, 4: button on
  engine::Ref<engine::Text> OnoFF;

  void Describe(engine::Describer& d) override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Routine ResetTaps();
};

}  // namespace game
