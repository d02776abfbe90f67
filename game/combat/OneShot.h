#pragma once
// Hit, crash and blast sounds: one of an authored list, at random, once at a point.
#include <vector>

#include "engine/core/Describe.h"

namespace game {

// Nothing when the list is empty.
void PlayOneOf(const std::vector<engine::AssetRef>& clips, const engine::Vector3& position);

}  // namespace game
