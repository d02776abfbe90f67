/*
 * Looks up the jet's own components in Awake so that Start can hand its cockpit cameras to the
 * camera rig. The order matters: the rig lists itself in its Awake and Indicator fills an empty
 * camera list in its own, so both lists are ready by Start.
 */
#include "game/flight/PlayerManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/flight/FlightView.h"
#include "game/flight/PlayerController.h"
#include "game/hud/Indicator.h"

namespace game {

void PlayerManager::Awake() {
  Indicate = GetComponent<game::Indicator>();
  PlayerControl = GetComponent<game::PlayerController>();
}

void PlayerManager::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  if (g.GetComponent<PlayerManager>() && !g.GetComponent<game::Indicator>())
    errors.push_back(g.Path() + ": PlayerManager: no Indicator on the jet to name its cockpit cameras");
}

// The crosshair's list says which cameras are the cockpit views; the rig appends them.
void PlayerManager::Start() {
  auto* rig = engine::FindObjectOfType<game::FlightView>();
  if (!rig) return;
  if (!Indicate) {
    engine::Log::Warnf("{}: PlayerManager: no Indicator on the jet, so no cockpit view is added", gameObject().Path());
    return;
  }
  // List order becomes the order in which SwitchCameras steps through them.
  for (auto& cam : Indicate->CockpitCamera)
    if (cam) rig->AddCamera(&cam->gameObject());
}

}  // namespace game
