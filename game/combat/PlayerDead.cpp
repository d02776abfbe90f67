#include "game/combat/PlayerDead.h"

#include "engine/core/Log.h"

namespace game {

void PlayerDead::OnDead(engine::Ref<engine::GameObject> killer) {
  engine::Log::Info("PlayerDead: the player's jet is down");
}

}  // namespace game
