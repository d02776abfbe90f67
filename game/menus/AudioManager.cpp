/*
 * Switches the sound and keeps the control sensitivity, with SettingsStore holding both values.
 * SoundOff and SoundOn swap the two buttons, store 0 or 1 and call LoadValue, which reads the
 * store back into the master volume and the slider. saveSensity goes the other way, from slider to
 * store.
 */
#include "game/menus/AudioManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "game/core/ControlSettings.h"
#include "game/core/Keys.h"

namespace game {

engine::Ref<AudioManager> AudioManager::Instance;

void AudioManager::Describe(engine::Describer& d) {
  d.Field("audioSource", audioSource);
  d.Field("ButtonClick", ButtonClick);
  d.Field("SensSlider", SensSlider);
  d.Field("RedButton", RedButton);
  d.Field("GreenButton", GreenButton);
  d.Field("once", once);
  d.Op("start", this, &AudioManager::start);
  d.Op("LoadValue", this, &AudioManager::LoadValue);
  d.Op("SoundOff", this, &AudioManager::SoundOff);
  d.Op("SoundOn", this, &AudioManager::SoundOn);
  d.Op("saveSensity", this, &AudioManager::saveSensity);
}

void AudioManager::OnEnable() {
  // The instance already registered stays, and a later one removes its whole object, not just this
  // component. Comparing with this lets the registered one be enabled again.
  if (Instance && Instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void AudioManager::start() {
  auto& store = engine::SettingsStore::Get();
  // A sensitivity the player chose is kept; only a fresh install gets 1.
  if (!ControlSettings::HasSensitivity()) store.SetFloat(Keys::Slider, 1.0f);
  // With once set, the stored volumes go to the two sources; otherwise the sound is stored as on.
  // This must come before LoadValue, which reads the same volume key.
  if (once) {
    if (audioSource) audioSource->volume = store.GetFloat(Keys::VolumnValue);
    if (ButtonClick) ButtonClick->volume = store.GetFloat(Keys::MusiceValue);
  } else {
    store.SetFloat(Keys::VolumnValue, 1.0f);
  }
  LoadValue();
}

// A missing key reads as 0, which mutes the master volume, so the sound switches store their value
// before calling this.
void AudioManager::LoadValue() {
  auto& store = engine::SettingsStore::Get();
  float volume = store.GetFloat(Keys::VolumnValue, 0.0f);
  float sensitivity = store.GetFloat(Keys::Slider, 0.0f);
  engine::Log::Infof("{}", volume);
  if (SensSlider) SensSlider->SetValue(sensitivity);
  engine::Audio::SetMasterVolume(volume);
}

void AudioManager::SoundOff() {
  if (GreenButton) GreenButton->SetActive(false);
  if (RedButton) RedButton->SetActive(true);
  engine::SettingsStore::Get().SetFloat(Keys::VolumnValue, 0.0f);
  LoadValue();
}

void AudioManager::SoundOn() {
  if (RedButton) RedButton->SetActive(false);
  if (GreenButton) GreenButton->SetActive(true);
  engine::SettingsStore::Get().SetFloat(Keys::VolumnValue, 1.0f);
  LoadValue();
}

void AudioManager::saveSensity() {
  if (SensSlider) engine::SettingsStore::Get().SetFloat(Keys::Slider, SensSlider->value);
}

}  // namespace game
