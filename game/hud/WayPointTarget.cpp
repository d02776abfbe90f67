#include "game/hud/WayPointTarget.h"

#include "engine/core/World.h"
#include "game/hud/MissionWayPoint.h"

namespace game {

// The waypoint measures from its own object (the chase camera) to `Player`, so both
// name the target: the label reads how far away the target is.
void WayPointTarget::OnEnable() {
  for (MissionWayPoint* way : engine::World::Get().FindObjectsOfType<MissionWayPoint>()) {
    way->target = &gameObject();
    way->Player = &gameObject();
  }
}

void WayPointTarget::OnDisable() {
  for (MissionWayPoint* way : engine::World::Get().FindObjectsOfType<MissionWayPoint>())
    if (way->target.get() == &gameObject()) {
      way->target = engine::Ref<engine::GameObject>();
      way->Player = engine::Ref<engine::GameObject>();
    }
}

}  // namespace game
