#pragma once
// Hides a hint image and its container a set time after the hint first shows.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class textscript : public engine::Component {
  VORNAL_COMPONENT(textscript)
 public:
  engine::Ref<engine::GameObject> txtimage;
  float timew8 = 0.0f;
  engine::Ref<engine::GameObject> parent;

  void Describe(engine::Describer& d) override;
  void Update() override;

 private:
  engine::Routine Textw8();
};

}  // namespace game
