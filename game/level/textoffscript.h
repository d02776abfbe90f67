#pragma once
// Hides a text 0.8 seconds after its first frame.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class textoffscript : public engine::Component {
  VORNAL_COMPONENT(textoffscript)
 public:
  engine::Ref<engine::GameObject> txt;

  static engine::Ref<textoffscript> instance;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Start() override;

 private:
  engine::Routine txtoff();
};

}  // namespace game
