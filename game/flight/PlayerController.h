#pragma once
// Turns the player's input into flight commands every frame: the touch mapping
// (virtual axes "Mouse X" and "Mouse Y", fed by the on-screen stick, keyboard or
// gamepad) or the tilt mapping (device acceleration). Also offers the operations the
// combat HUD binds: the view switch and the sensitivity slider.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Slider;
class GUISkin;
}  // namespace engine

namespace game {

class FlightSystem;
class FlightView;

class PlayerController : public engine::Component {
  VORNAL_COMPONENT(PlayerController)

 private:
  engine::Ref<game::FlightSystem> flight;
  engine::Ref<game::FlightView> View;

 public:
  bool Active = true;
  bool SimpleControl = false;  // copied into the flight model every frame
  bool Acceleration = false;   // tilt instead of touch
  float AccelerationSensitivity = 5.0f;  // gain of both mappings
  engine::Ref<engine::GUISkin> skin;
  bool ShowHowto = false;

 private:
  engine::Vector2 dir;  // last frame's touch input, already times Sensitivity
  float pitchSign = 1.0f;  // -1 when the player inverted the pitch

 public:
  float Sensitivity = 0.0f;  // loaded from "slider"
  engine::Ref<engine::Slider> myslider;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  void ChangeVieew();
  void AdjustSens(float newSens);
  void SwitchWeapon();

  // The device attitude the tilt mapping reads as level flight: no roll, and a pitch
  // input of 0 where the acceleration's y is -0.3.
  static engine::Vector3 LevelAttitude();

  // Content check: the sensitivity slider is set, or the stick's strength could not be changed.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  void ApplyInput();
};

}  // namespace game
