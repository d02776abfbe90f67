#pragma once
// What a kill means for the level, shared by jets and ground targets. Each call goes
// through the level's live instance and is skipped, with one log line, without one.
#include "engine/core/Object.h"

namespace game {

// A reward pop-up and its coins.
void PayForKill();
// One enemy fewer to destroy, the object's minimap marker gone, the kill counted.
void CountKill(engine::GameObject& dead);
// Logs that a call through an empty live-instance slot was skipped.
void SkippedCall(const char* what);

}  // namespace game
