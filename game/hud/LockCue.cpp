/*
 * Decides once a frame whether the selected launcher is waiting for a lock, then draws that wait
 * on the HUD. LateUpdate reads the launcher found by seeker() and leaves the result in showing_
 * and progress_; OnGUI just reads them, so drawing changes no lock state. wasLocked_ carries the
 * lock from one frame to the next, which lets the tone mark the moment of locking.
 */
#include "game/hud/LockCue.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Texture2D.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "game/hud/FlightHud.h"

namespace game {

using engine::Rect;

void LockCue::Describe(engine::Describer& d) {
  d.Field("Controller", Controller);
  d.Field("CueTexture", CueTexture);
  d.Field("CueOffset", CueOffset);
  d.Field("CueColor", CueColor);
  d.Field("PulseRate", PulseRate);
  d.Field("LockTone", LockTone);
  d.Field("ToneVolume", ToneVolume);
  d.Field("Source", Source);
}

void LockCue::Awake() {
  if (!Controller) Controller = GetComponent<game::WeaponController>();
}

// An index outside the list, an empty slot and a launcher without Seeker all give null, so callers
// need one test.
WeaponLauncher* LockCue::seeker() const {
  if (!Controller) return nullptr;
  const int i = Controller->CurrentWeapon;
  if (i < 0 || i >= static_cast<int>(Controller->WeaponLists.size())) return nullptr;
  WeaponLauncher* launcher = Controller->WeaponLists[i].get();
  return launcher && launcher->Seeker ? launcher : nullptr;
}

void LockCue::LateUpdate() {
  if (!Controller) Controller = GetComponent<game::WeaponController>();
  WeaponLauncher* launcher = seeker();
  const bool locked = launcher && launcher->lockTarget();
  showing_ = launcher && !locked && launcher->lockPossible();
  // Cleared first, so no old value survives when the cue is down or TimeToLock is zero, which
  // would also spoil the division. With TimeToLock 2 and 1.5 seconds waited, progress is 0.75 and
  // the bar fills 90 of its 120 pixels.
  progress_ = 0.0f;
  if (showing_ && launcher->TimeToLock > 0) {
    const float waited = static_cast<float>(engine::Time::time()) - launcher->timetolockcount;
    progress_ = std::clamp(waited / launcher->TimeToLock, 0.0f, 1.0f);
  }
  // Sounds on the change from unlocked to locked. Switching straight from one locked seeker to
  // another stays silent, because wasLocked_ is still true.
  if (locked && !wasLocked_ && !LockTone.empty()) {
    if (!Source) {
      auto* source = gameObject().AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      Source = source;
    }
    Source->PlayOneShot(LockTone, ToneVolume);
  }
  wasLocked_ = locked;
}

void LockCue::OnGUI() {
  if (!showing_) return;
  if (!FlightHudDrawing()) return;  // it only draws, and only over the flying HUD
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Swings between 0.1 and 1.0, so the cue dims but never vanishes.
  const float pulse = 0.55f + 0.45f * std::sin(static_cast<float>(engine::Time::time()) * PulseRate * 6.2831853f);
  const engine::Vector2 centre{w / 2 + CueOffset.x, h / 2 + CueOffset.y};
  // Gap from the centre down to the bar; a picture 100 pixels high makes it 58.
  float below = 60;
  if (engine::Texture2D* cue = engine::Texture2D::Find(CueTexture)) {
    const float cw = static_cast<float>(cue->width()), ch = static_cast<float>(cue->height());
    engine::GUI::SetColor(engine::Color{CueColor.r, CueColor.g, CueColor.b, CueColor.a * pulse});
    engine::GUI::DrawTexture(Rect{centre.x - cw / 2, centre.y - ch / 2, cw, ch}, cue);
    below = ch / 2 + 8;
  }
  // The bar fills while the lock gate is closed; the lock comes when it is full.
  engine::GUI::SetColor(engine::Color::white());
  const float barW = 120, barH = 6;
  const float left = centre.x - barW / 2, top = centre.y + below;
  engine::GUI::DrawRect(Rect{left - 1, top - 1, barW + 2, barH + 2}, engine::Color{0.02f, 0.04f, 0.06f, 0.7f});
  engine::GUI::DrawRect(Rect{left, top, barW * progress_, barH}, CueColor);
  engine::GUIStyle style = engine::GUI::skin().label;
  style.fontSize = 16;
  style.fontStyle = engine::FontStyle::Bold;
  style.alignment = engine::TextAnchor::UpperCenter;
  style.textColor = CueColor;
  engine::GUI::Label(Rect{centre.x - 100, top + barH + 4, 200, 22}, "HOLD FOR LOCK", style);
}

}  // namespace game
