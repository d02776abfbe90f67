#pragma once
// Wires the jet's cockpit cameras into the camera rig when the level starts.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class PlayerController;
class Indicator;

class PlayerManager : public engine::Component {
  VORNAL_COMPONENT(PlayerManager)
 public:
  engine::Ref<game::PlayerController> PlayerControl;
  engine::Ref<game::Indicator> Indicate;  // the crosshair, whose list names the cockpit cameras

  void Awake() override;
  void Start() override;

  // Content check: the jet carries the Indicator whose list names its cockpit cameras.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);
};

}  // namespace game
