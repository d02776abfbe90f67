/*
 * Turns the engine's end-of-frame, focus and shutdown callbacks into writes of the shared settings
 * store; gaining focus does nothing.
 */
#include "engine/prefs/SettingsSystem.h"

#include "engine/prefs/SettingsStore.h"

namespace engine {

void SettingsSystem::EndFrame() { SettingsStore::Get().FlushIfDirty(); }

void SettingsSystem::FocusChanged(bool focused) {
  if (!focused) SettingsStore::Get().OnFocusLost();
}

void SettingsSystem::Shutdown() { SettingsStore::Get().FlushIfDirty(); }

}  // namespace engine
