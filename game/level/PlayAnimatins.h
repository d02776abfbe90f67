#pragma once
// Starts panel elements one after another: each element's animation and sound come
// on `TimeToAnimate` seconds after the previous one's.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class PlayAnimatins : public engine::Component {
  VORNAL_COMPONENT(PlayAnimatins)
 public:
  static constexpr int kStages = 10;

  std::vector<engine::Ref<engine::GameObject>> UI;
  float TimeToAnimate = 2.0f;
  int i = 0;  // the next element

  void Describe(engine::Describer& d) override;
  void Start() override;

 private:
  engine::Routine StagedStart();
};

}  // namespace game
