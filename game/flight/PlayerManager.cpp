#include "game/flight/PlayerManager.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/flight/FlightView.h"
#include "game/flight/PlayerController.h"

namespace game {

void PlayerManager::Awake() { PlayerControl = GetComponent<game::PlayerController>(); }

// Without a crosshair on the jet, its cockpit cameras are the ones the crosshair would
// list: every camera on the jet and its active descendants, in hierarchy order.
void PlayerManager::Start() {
  auto* rig = engine::FindObjectOfType<game::FlightView>();
  if (!rig) return;
  for (auto* cam : gameObject().GetComponentsInChildren<engine::Camera>()) rig->AddCamera(&cam->gameObject());
}

}  // namespace game
