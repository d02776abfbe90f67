/*
 * Writes the reward number into the live RewardManager, which reads it when the advert ends;
 * without one the call only logs.
 */
#include "game/economy/IdSetter.h"

#include "engine/core/Log.h"
#include "game/economy/RewardManager.h"

namespace game {

void IdSetter::Describe(engine::Describer& d) { d.Op("GetId", this, &IdSetter::GetId); }

void IdSetter::GetId(int ID) {
  if (!RewardManager::Instance) {
    engine::Log::Infof("GetId({}): no RewardManager in this scene; skipped", ID);
    return;
  }
  RewardManager::Instance->_ID = ID;
}

}  // namespace game
