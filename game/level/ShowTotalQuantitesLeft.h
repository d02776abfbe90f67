#pragma once
// Mirrors the stored coin total in a label; the other labels are authored only.
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class ShowTotalQuantitesLeft : public engine::Component {
  VORNAL_COMPONENT(ShowTotalQuantitesLeft)
 public:
  engine::Ref<engine::Text> TotalScore;
  engine::Ref<engine::Text> TotalScore1, TotalScore2, TotalScore3, TotalScore4, TotalScore5, TotalScore6,
      TotalScore7, TotalScore8;
  engine::Ref<engine::Text> TotalBullets, TotalMissiles, TotalDiamond;
  engine::Ref<engine::Text> TotalDiamond1, TotalDiamond2, TotalDiamond3, TotalDiamond4, TotalDiamond5,
      TotalDiamond6, TotalDiamond7, TotalDiamond8;

  void Describe(engine::Describer& d) override;
  void Update() override;
};

}  // namespace game
