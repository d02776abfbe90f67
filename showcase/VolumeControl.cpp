/*
 * Ties a slider and a label to the engine's master volume, of which this class keeps no copy.
 */
#include "showcase/VolumeControl.h"

#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace showcase {

void VolumeControl::Describe(engine::Describer& d) {
  d.Field("slider", slider);
  d.Field("label", label);
  d.Op("SetMasterVolume", this, &VolumeControl::SetMasterVolume);
}

void VolumeControl::Start() {
  float volume = engine::Audio::MasterVolume();
  // Set without a notification, so filling in the slider doesn't come back as a volume change.
  if (slider) slider->SetValueWithoutNotify(volume);
  Show(volume);
}

void VolumeControl::SetMasterVolume(float volume) {
  engine::Audio::SetMasterVolume(volume);
  // Reads the volume back, so the label shows what the engine holds.
  Show(engine::Audio::MasterVolume());
}

void VolumeControl::Show(float volume) {
  if (label) label->text = "Master volume " + std::to_string(static_cast<int>(std::lround(volume * 100))) + " %";
}

}  // namespace showcase
