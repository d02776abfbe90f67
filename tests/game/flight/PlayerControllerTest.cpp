#include "game/flight/PlayerController.h"

#include "FlightFixture.h"
#include "engine/ui/Slider.h"
#include "game/flight/FlightSystem.h"

namespace {

using engine::Input::ScriptAcceleration;
using engine::Input::ScriptAxis;
using engine::SettingsStore;
using game::FlightSystem;
using game::PlayerController;

// Frames of 0.01 s: a physics step every second frame, so a frame's control calls
// can be read before the next step.
constexpr float kDt = 0.01f;

class PlayerControllerTest : public flighttest::World {
 protected:
  void Build(bool tilt = false) {
    engine::GameObject* g = Make("Jet");
    g->transform().SetPosition({0, 300, 0});
    g->AddComponent<engine::Rigidbody>()->useGravity = false;
    flight = g->AddComponent<FlightSystem>();
    control = g->AddComponent<PlayerController>();
    control->Acceleration = tilt;
    engine::GameObject* s = Make("Slider");
    slider = s->AddComponent<engine::Slider>();
    slider->maxValue = 2;
    control->myslider = slider;
    Enter(s);
    Enter(g);
  }
  FlightSystem* flight = nullptr;
  PlayerController* control = nullptr;
  engine::Slider* slider = nullptr;
};

TEST_F(PlayerControllerTest, TouchInputIsClampedToLengthOneAndActsAFrameLate) {
  SettingsStore::Get().SetFloat("slider", 2.0f);
  Build();
  ScriptAxis("Mouse X", 0.5f);  // x 2 = 1 after the sensitivity
  ScriptAxis("Mouse Y", 0.5f);  // the pair has length 1.41: scaled to 1
  Frames(1, kDt);
  EXPECT_FLOAT_EQ(flight->roll, 0) << "read after the mapping";
  Frames(1, kDt);
  float d = std::sqrt(0.5f);
  // g = 5: roll input 3.5 x d = 2.47, clamped to 2, times SpeedRoll 3; pitch 3.5 x d clamped to 1, times 2.
  EXPECT_FLOAT_EQ(flight->roll, 6 * kDt);
  EXPECT_FLOAT_EQ(flight->pitch, 2 * kDt) << "a positive Mouse Y pitches positive";
  EXPECT_TRUE(flight->FixedX);
  EXPECT_FALSE(flight->FixedY);
  EXPECT_TRUE(flight->FixedZ);
}

TEST_F(PlayerControllerTest, TurnFollowsTheHorizontalTouch) {
  SettingsStore::Get().SetFloat("slider", 1.0f);
  Build();
  ScriptAxis("Mouse X", -1.0f);
  Frames(2, kDt);  // the second frame's physics step came before its Update
  EXPECT_FLOAT_EQ(flight->yaw, kDt * 5 * -1 * 0.3f);
  EXPECT_FLOAT_EQ(flight->roll, -6 * kDt);
}

TEST_F(PlayerControllerTest, WithNoStoredSensitivityTouchDoesNothingButTiltStillWorks) {
  Build();
  ScriptAxis("Mouse X", 1.0f);
  ScriptAxis("Mouse Y", 1.0f);
  Frames(3, kDt);
  EXPECT_FLOAT_EQ(control->Sensitivity, 0);
  EXPECT_FLOAT_EQ(flight->roll, 0);
  EXPECT_FLOAT_EQ(flight->pitch, 0);

  engine::World::Get().Clear();
  Build(true);
  ScriptAcceleration({0.2f, -0.3f, -0.9f});  // y = -0.3 is the neutral pitch
  Frames(1, kDt);
  EXPECT_FLOAT_EQ(flight->roll, 3 * kDt) << "0.2 x 5 = 1 inside the limit, times SpeedRoll";
  EXPECT_FLOAT_EQ(flight->pitch, 0);
  EXPECT_FALSE(flight->FixedX) << "tilt locks the roll only";
  EXPECT_TRUE(flight->FixedZ);
}

TEST_F(PlayerControllerTest, AdjustSensStoresTheValueAndTheSliderShowsIt) {
  SettingsStore::Get().SetFloat("slider", 1.0f);
  Build();
  Frames(1, kDt);
  EXPECT_FLOAT_EQ(slider->value, 1.0f);
  control->AdjustSens(0.5f);
  EXPECT_FLOAT_EQ(SettingsStore::Get().GetFloat("slider"), 0.5f);
  EXPECT_FLOAT_EQ(control->Sensitivity, 0.5f);
  Frames(1, kDt);
  EXPECT_FLOAT_EQ(slider->value, 0.5f);
}

TEST_F(PlayerControllerTest, InactiveControlAppliesNothing) {
  SettingsStore::Get().SetFloat("slider", 1.0f);
  Build();
  control->Active = false;
  ScriptAxis("Mouse X", 1.0f);
  Frames(3, kDt);
  EXPECT_FLOAT_EQ(flight->roll, 0);
}

}  // namespace
