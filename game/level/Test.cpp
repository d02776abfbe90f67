#include "game/level/Test.h"

#include "engine/core/Log.h"
#include "game/core/DeveloperTools.h"

namespace game {

// The engine draws no skinned meshes, so the list is always empty.
void Test::Start() {
  if (!DeveloperTools::Enabled()) return;
  engine::Log::Warn("hello");
  engine::Log::Warn("");
}

}  // namespace game
