#pragma once
// The player's control choices from the settings panel, read where the controls are.
namespace game::ControlSettings {

// Whether "slider" was ever stored: a fresh install reads it as 0, a dead stick.
bool HasSensitivity();
bool InvertPitch();
void SetInvertPitch(bool on);
// Gives the input the stored reading that counts as level for tilt steering.
void ApplyTiltLevel();
// The device's attitude now becomes level, also for later runs; false without a device.
bool RecentreTilt();

}  // namespace game::ControlSettings
