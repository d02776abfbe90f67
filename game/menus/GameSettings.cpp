/*
 * Keeps the panel's choices in SettingsStore and puts them into effect. Awake applies the stored
 * values through ApplyStored, and OnEnable copies them into the widgets. The volume and fullscreen
 * setters store a change and apply it at once, while pitch and tilt go through ControlSettings.
 * Every widget is checked before use, so the component also works on an object without a panel.
 */
#include "game/menus/GameSettings.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Render.h"
#include "engine/render/Window.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/ControlSettings.h"
#include "game/core/Keys.h"
#include "game/menus/AudioManager.h"

namespace game {
namespace {

engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }

// Both volumes are read through these helpers, so ApplyStored and the sliders fall back to the
// same defaults when nothing is stored.
float MusicVolume() { return Store().GetFloat(Keys::MusicVolume, GameSettings::kDefaultMusicVolume); }
float EffectsVolume() { return Store().GetFloat(Keys::EffectsVolume, GameSettings::kDefaultEffectsVolume); }

// A window that can change size: not headless, not offscreen.
engine::Window* ResizableWindow() {
  engine::Window* w = engine::Render::window();
  return w && !w->Offscreen() ? w : nullptr;
}

}  // namespace

void GameSettings::Describe(engine::Describer& d) {
  d.Field("musicSlider", musicSlider);
  d.Field("effectsSlider", effectsSlider);
  d.Field("invertToggle", invertToggle);
  d.Field("fullscreenToggle", fullscreenToggle);
  d.Field("fullscreenRow", fullscreenRow);
  d.Field("tiltStatus", tiltStatus);
  d.Op("SetMusicVolume", this, &GameSettings::SetMusicVolume);
  d.Op("SetEffectsVolume", this, &GameSettings::SetEffectsVolume);
  d.Op("SetInvertPitch", this, &GameSettings::SetInvertPitch);
  d.Op("SetFullscreen", this, &GameSettings::SetFullscreen);
  d.Op("RecentreTilt", this, &GameSettings::RecentreTilt);
}

void GameSettings::Awake() { ApplyStored(); }

void GameSettings::ApplyStored() {
  engine::Audio::SetGroupVolume("music", MusicVolume());
  engine::Audio::SetGroupVolume("effects", EffectsVolume());
  // The sound switch: a fresh install has the sound on.
  engine::Audio::SetMasterVolume(Store().GetFloat(Keys::VolumnValue, 1.0f));
  // This only ever enters fullscreen: a stored 0 or a missing key leaves the window as it is, and
  // a window already fullscreen is not switched again.
  if (engine::Window* w = ResizableWindow(); w && Store().GetInt(Keys::Fullscreen, 0) == 1 && !w->Fullscreen())
    w->SetFullscreen(true);
}

// The widgets show what is stored, without writing it back.
void GameSettings::OnEnable() {
  if (musicSlider) musicSlider->SetValueWithoutNotify(MusicVolume());
  if (effectsSlider) effectsSlider->SetValueWithoutNotify(EffectsVolume());
  if (invertToggle) invertToggle->SetIsOnWithoutNotify(ControlSettings::InvertPitch());
  engine::Window* w = ResizableWindow();
  if (fullscreenRow) fullscreenRow->SetActive(w != nullptr);
  // Without a resizable window the toggle shows off, even if the stored choice is 1.
  if (fullscreenToggle) fullscreenToggle->SetIsOnWithoutNotify(w && w->Fullscreen());
  if (tiltStatus) tiltStatus->SetText("");
  // The sound switch beside these rows shows the stored state, whatever the last visit left.
  if (auto* audio = GetComponent<AudioManager>()) {
    // Any volume above 0 counts as on: a missing key reads as 1 and shows the green button, a
    // stored 0 the red one.
    bool on = Store().GetFloat(Keys::VolumnValue, 1.0f) > 0.0f;
    if (audio->GreenButton) audio->GreenButton->SetActive(on);
    if (audio->RedButton) audio->RedButton->SetActive(!on);
  }
}

void GameSettings::SetMusicVolume(float v) {
  Store().SetFloat(Keys::MusicVolume, v);
  engine::Audio::SetGroupVolume("music", v);
}

void GameSettings::SetEffectsVolume(float v) {
  Store().SetFloat(Keys::EffectsVolume, v);
  engine::Audio::SetGroupVolume("effects", v);
}

void GameSettings::SetInvertPitch(bool on) { ControlSettings::SetInvertPitch(on); }

// The choice is stored even when there is no window to change, so a later run that has one can
// apply it.
void GameSettings::SetFullscreen(bool on) {
  Store().SetInt(Keys::Fullscreen, on ? 1 : 0);
  if (engine::Window* w = ResizableWindow()) w->SetFullscreen(on);
}

void GameSettings::RecentreTilt() {
  // The result picks the message: true confirms the new level, false tells the player that there
  // is no sensor to level. OnEnable clears the text at the next opening.
  bool done = ControlSettings::RecentreTilt();
  if (tiltStatus) tiltStatus->SetText(done ? "Level set: hold the device like this to fly straight" : "No tilt sensor: the keys I/J/K/L are level at rest");
}

}  // namespace game
