#include "game/flight/PlayerController.h"

#include "FlightFixture.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Slider.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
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

struct TouchCase {
  const char* name;
  float sensitivity, mouseX, mouseY;
  float roll, pitch, yaw;  // rates after the frame that applies it, in units of kDt
};

TEST_F(PlayerControllerTest, TouchInputIsClampedToLengthOneAndActsAFrameLate) {
  // g = 5; roll input 3.5 x dir.x (limit 2, x SpeedRoll 3), pitch input -3.5 x dir.y
  // (limit 1, x SpeedPitch 2), turn 1.5 x dir.x.
  const TouchCase cases[] = {
      // (1, -1) has length 1.41: scaled to (0.707, -0.707); both inputs hit their limits.
      {"beyond length one and the limits", 2, 0.5f, 0.5f, 6, 2, 1.06066f},
      // (0.3, -1) has length 1.044: dir.x becomes 0.2873, so roll 3.5 x 0.2873 x 3.
      {"beyond length one inside the roll limit", 1, 0.3f, 1, 3.01715f, 2, 0.431022f},
      {"inside length one: scaled only", 1, 0.3f, -0.1f, 3.15f, -0.7f, 0.45f},
  };
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Get().Clear();
    engine::Input::Reset();
    SettingsStore::Get().SetFloat("slider", c.sensitivity);
    Build();
    ScriptAxis("Mouse X", c.mouseX);
    ScriptAxis("Mouse Y", c.mouseY);
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(flight->roll, 0) << "read after the mapping";
    Frames(1, kDt);
    EXPECT_NEAR(flight->roll, c.roll * kDt, 1e-6f);
    EXPECT_NEAR(flight->pitch, c.pitch * kDt, 1e-6f) << "Mouse Y pitches with its own sign";
    EXPECT_NEAR(flight->yaw, c.yaw * kDt, 1e-6f);
    EXPECT_TRUE(flight->FixedX);
    EXPECT_FALSE(flight->FixedY);
    EXPECT_TRUE(flight->FixedZ);
  }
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

// With no device, the keyboard's tilt stand-in at rest must fly level, not dive.
TEST_F(PlayerControllerTest, ATiltSteeredJetFliesLevelWhileTheStandInRests) {
  Build(true);
  Frames(20, kDt);
  EXPECT_NEAR(flight->pitch, 0, 1e-6f);
  EXPECT_NEAR(flight->roll, 0, 1e-6f);
}

TEST_F(PlayerControllerTest, InvertedPitchTurnsBothMappingsUpsideDown) {
  for (bool tilt : {false, true}) {
    SCOPED_TRACE(tilt ? "tilt" : "touch");
    float pitch[2];
    for (int inverted : {0, 1}) {
      engine::World::Get().Clear();
      engine::Input::Reset();
      SettingsStore::Get().SetFloat("slider", 1.0f);
      SettingsStore::Get().SetInt("InvertPitch", inverted);
      Build(tilt);
      ScriptAxis("Mouse Y", 0.5f);
      ScriptAcceleration({0, 0.1f, -0.99f});
      Frames(2, kDt);
      pitch[inverted] = flight->pitch;
    }
    EXPECT_NE(pitch[0], 0);
    EXPECT_FLOAT_EQ(pitch[1], -pitch[0]);
  }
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

namespace {

// Held fire reaches the jet's weapon controller every frame; Q and the gamepad's
// shoulder buttons switch to the next launcher once per press.
TEST_F(PlayerControllerTest, FireShootsAndTheSwitchKeysSelectTheNextLauncher) {
  engine::GameObject* g = Make("Jet");
  g->AddComponent<engine::Rigidbody>()->useGravity = false;
  flight = g->AddComponent<FlightSystem>();
  control = g->AddComponent<PlayerController>();
  auto* weapons = g->AddComponent<game::WeaponController>();
  game::WeaponLauncher* launchers[2];
  for (int i = 0; i < 2; ++i) {
    launchers[i] = Make(i == 0 ? "Gun" : "Missiles", g)->AddComponent<game::WeaponLauncher>();
    launchers[i]->Ammo = 100;
    launchers[i]->AmmoMax = 100;
  }
  Enter(g);
  Frames(2, kDt);
  ASSERT_EQ(flight->WeaponControl.get(), weapons);

  engine::Input::ScriptButton("Fire1", true);
  Frames(100, kDt);
  engine::Input::ScriptButton("Fire1", false);
  EXPECT_LT(launchers[0]->Ammo, 100);
  EXPECT_EQ(launchers[1]->Ammo, 100);

  engine::Input::ScriptKey(engine::KeyCode::Q, true);
  Frames(5, kDt);
  engine::Input::ScriptKey(engine::KeyCode::Q, false);
  EXPECT_EQ(weapons->CurrentWeapon, 1) << "one switch per press";
  engine::InputFeed::Gamepad({}, false, true);  // a shoulder button
  Frames(5, kDt);
  EXPECT_EQ(weapons->CurrentWeapon, 0);
}

}  // namespace
