/*
 * Reads and writes the player's control choices straight through the settings store, keeping no
 * copy here. The tilt reference moves both ways: ApplyTiltLevel hands the stored reading to the
 * input, and RecentreTilt takes a reading from the input and stores it for later runs.
 */
#include "game/core/ControlSettings.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/SettingsStore.h"
#include "game/core/Keys.h"

namespace game::ControlSettings {
namespace {

// An absent key reads as both fallbacks.
bool Stored(std::string_view key) {
  auto& store = engine::SettingsStore::Get();
  // A stored number can equal at most one fallback: a stored -1 passes the first test but reads
  // -1, not -2, in the second, so it still counts as stored.
  return !(store.GetFloat(key, -1.0f) == -1.0f && store.GetFloat(key, -2.0f) == -2.0f);
}

}  // namespace

bool HasSensitivity() { return Stored(Keys::Slider); }

bool InvertPitch() { return engine::SettingsStore::Get().GetInt(Keys::InvertPitch, 0) == 1; }
void SetInvertPitch(bool on) { engine::SettingsStore::Get().SetInt(Keys::InvertPitch, on ? 1 : 0); }

void ApplyTiltLevel() {
  // One missing axis clears the reference, so a vector is never built from a partial reading.
  if (!Stored(Keys::TiltLevelX) || !Stored(Keys::TiltLevelY) || !Stored(Keys::TiltLevelZ)) {
    engine::Input::SetTiltReference(std::nullopt);
    return;
  }
  auto& store = engine::SettingsStore::Get();
  engine::Input::SetTiltReference(
      engine::Vector3(store.GetFloat(Keys::TiltLevelX), store.GetFloat(Keys::TiltLevelY), store.GetFloat(Keys::TiltLevelZ)));
}

bool RecentreTilt() {
  std::optional<engine::Vector3> reading = engine::Input::RecentreTilt();
  // Without a reading the three stored keys keep their earlier values.
  if (!reading) {
    engine::Log::Info("tilt: no tilt sensor; the keyboard stand-in is level at rest");
    return false;
  }
  auto& store = engine::SettingsStore::Get();
  store.SetFloat(Keys::TiltLevelX, reading->x);
  store.SetFloat(Keys::TiltLevelY, reading->y);
  store.SetFloat(Keys::TiltLevelZ, reading->z);
  return true;
}

}  // namespace game::ControlSettings
