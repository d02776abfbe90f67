/*
 * Exposes the shared placement step of ControlPlacement under the name GetKey.
 */
#include "game/controls/ControlDrop.h"

namespace game {

void ControlDrop::GetKey() { ApplyStored(); }

}  // namespace game
