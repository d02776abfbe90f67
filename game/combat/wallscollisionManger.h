#pragma once
// A boundary wall of the arena: the player's jet touching it is put back on one of
// the reset points, facing the way the point faces.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class wallscollisionManger : public engine::Component {
  VORNAL_COMPONENT(wallscollisionManger)
 public:
  std::vector<engine::Ref<engine::GameObject>> resetPos;  // the last entry is never used

  void Describe(engine::Describer& d) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // The reset point a touch picks: never the last of several. -1 with none.
  int PickResetPoint() const;
};

}  // namespace game
