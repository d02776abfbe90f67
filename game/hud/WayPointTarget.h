#pragma once
// Makes its object the mission target of the combat scene's waypoint while it is active:
// a level puts it on its objective, and the waypoint points there and reads the
// distance to it from the time the level's content comes alive.
#include "engine/core/Object.h"

namespace game {

class WayPointTarget : public engine::Component {
  VORNAL_COMPONENT(WayPointTarget)
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
