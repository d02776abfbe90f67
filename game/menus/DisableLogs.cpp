/*
 * Keeps its object across scene loads and may switch the log off on waking; nothing here switches
 * it on again.
 */
#include "game/menus/DisableLogs.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

engine::Ref<DisableLogs> DisableLogs::Instance;

void DisableLogs::Describe(engine::Describer& d) { d.Field("disable", disable); }

// Builds without NDEBUG answer false; the others answer true only while debug logging is off.
bool DisableLogs::MaySilence() {
#ifdef NDEBUG
  return !engine::Log::DebugEnabled();
#else
  return false;
#endif
}

void DisableLogs::Awake() {
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  if (disable && MaySilence()) engine::Log::SetEnabled(false);
}

}  // namespace game
