/*
 * Polls the input each frame and passes it to the flight model, the weapons and the camera rig.
 * Awake sets the tilt rest, and Start finds the flight model and the rig and loads the stored
 * sensitivity. Update serves the slider and the view and weapon keys even when Active is off; only
 * steering and firing depend on it. Tilt is read and used in the same frame, whereas touch passes
 * through dir.
 */
#include "game/flight/PlayerController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Slider.h"
#include "game/combat/WeaponController.h"
#include "game/core/ControlSettings.h"
#include "game/core/Keys.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/FlightView.h"

namespace game {

using engine::Vector2;

void PlayerController::Describe(engine::Describer& d) {
  d.Field("Active", Active);
  d.Field("SimpleControl", SimpleControl);
  d.Field("Acceleration", Acceleration);
  d.Field("AccelerationSensitivity", AccelerationSensitivity);
  d.Field("skin", skin);
  d.Field("ShowHowto", ShowHowto);
  d.Field("Sensitivity", Sensitivity);
  d.Field("myslider", myslider);
  d.Op("ChangeVieew", this, &PlayerController::ChangeVieew);
  d.Op("AdjustSens", this, &PlayerController::AdjustSens);
  d.Op("SwitchWeapon", this, &PlayerController::SwitchWeapon);
}

void PlayerController::Start() {
  flight = GetComponent<game::FlightSystem>();
  View = engine::FindObjectOfType<game::FlightView>();
  Sensitivity = engine::SettingsStore::Get().GetFloat(Keys::Slider, 0.0f);
  // Read once, so a change to the setting during play does not reach this component; both mappings
  // multiply their pitch by it.
  pitchSign = ControlSettings::InvertPitch() ? -1.0f : 1.0f;
}

// Before the first frame samples the input, so no frame reads the old rest.
void PlayerController::Awake() {
  engine::Input::SetTiltRest(LevelAttitude());
  ControlSettings::ApplyTiltLevel();
  if (!myslider) engine::Log::Warnf("{}: PlayerController.myslider is not set; no slider shows the sensitivity", gameObject().Path());
}

engine::Vector3 PlayerController::LevelAttitude() {
  constexpr float y = -0.3f;
  // z completes a vector of unit length: -sqrt(1 - 0.09) is about -0.954.
  return {0.0f, y, -std::sqrt(1.0f - y * y)};
}

void PlayerController::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  for (PlayerController* p : g.GetComponents<PlayerController>())
    if (!p->myslider) errors.push_back(g.Path() + ": PlayerController.myslider: not set");
}

void PlayerController::Update() {
  // The slider always shows the stored sensitivity.
  if (myslider) myslider->SetValue(engine::SettingsStore::Get().GetFloat(Keys::Slider, 0.0f));
  if (engine::Input::GetKeyDown(engine::KeyCode::C)) ChangeVieew();
  if (engine::Input::GetKeyDown(engine::KeyCode::Q) || engine::Input::GetButtonDown("Fire2")) SwitchWeapon();
  if (!flight || !Active) return;
  // The touch input read below takes effect on the next frame.
  ApplyInput();
  // The minus on Y cancels the one in ApplyInput's -0.7f, so with positive gains a positive axis
  // gives a positive pitch input unless the player inverted it.
  dir = Vector2(engine::Input::GetAxis("Mouse X") * Sensitivity, -(engine::Input::GetAxis("Mouse Y") * Sensitivity));
}

void PlayerController::ApplyInput() {
  float g = AccelerationSensitivity;
  // Must precede AxisControl, which reads it to choose the pitch limit.
  flight->SimpleControl = SimpleControl;
  if (Acceleration) {
    engine::Vector3 a = engine::Input::acceleration();
    flight->FixedX = false;
    flight->FixedY = false;
    flight->FixedZ = true;
    // Pitch is measured from the level attitude: at a.y = -0.1 and a gain of 5 the input is 5 x
    // 0.2 x 0.5 = 0.5.
    flight->AxisControl(Vector2(a.x * g, pitchSign * g * ((a.y - LevelAttitude().y) * 0.5f)));
    flight->TurnControl(a.x * g);
  } else {
    // Under simple control touch also levels the pitch, which tilt leaves free; without simple
    // control these flags have no effect.
    flight->FixedX = true;
    flight->FixedY = false;
    flight->FixedZ = true;
    // Limiting the length rather than each axis makes a diagonal push no stronger than a straight
    // one. Full right at a gain of 5 gives a roll input of 3.5, which AxisControl cuts to its
    // default limit of 2, and a turn input of 1.5.
    dir = Vector2::ClampMagnitude(dir, 1.0f);
    flight->AxisControl(Vector2(g * dir.x * 0.7f, pitchSign * dir.y * g * -0.7f));
    flight->TurnControl(g * dir.x * 0.3f);
  }
  if (engine::Input::GetButton("Fire1") && flight->WeaponControl) flight->WeaponControl->LaunchWeapon();
}

// The skin only styles what others draw; this component draws nothing.
void PlayerController::OnGUI() {
  if (ShowHowto && skin) engine::GUI::SetSkin(skin.get());
}

void PlayerController::ChangeVieew() {
  if (View) View->SwitchCameras();
}

// A desktop player expects a key to change weapons; the HUD marks the selected one.
void PlayerController::SwitchWeapon() {
  if (flight && flight->WeaponControl) flight->WeaponControl->SwitchWeapon();
}

void PlayerController::AdjustSens(float newSens) {
  // Both copies change together: the member scales the next touch sample, while the stored value
  // is what Update puts back on the slider every frame.
  Sensitivity = newSens;
  engine::SettingsStore::Get().SetFloat(Keys::Slider, newSens);
}

}  // namespace game
