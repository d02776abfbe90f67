/*
 * Checks a jet's flight model in small worlds built in code. Control calls change the roll, pitch,
 * yaw and speed by the frame time, so the tests set that time first; physics steps then turn the
 * rates into attitude and velocity on the Rigidbody. FixedStep runs the component alone, while
 * Frames runs the engine loop, which the tests of cruise speed and travelled distance use. Jet
 * comes first in a test, since it puts the object in the scene and starts it.
 */
#include "game/flight/FlightSystem.h"

#include <cmath>

#include "FlightFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using game::FlightSystem;

class FlightSystemTest : public flighttest::World {
 protected:
  // A jet at `position` facing `yaw`, in the scene and started.
  FlightSystem* Jet(Vector3 position = {0, 100, 0}, float yaw = 0.0f) {
    engine::GameObject* g = Make("Jet");
    g->transform().SetPosition(position);
    g->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    auto* body = g->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    auto* flight = g->AddComponent<FlightSystem>();
    Enter(g);
    // Start runs here instead of in the first frame, so control calls, FixedStep and the mass
    // check can follow at once.
    engine::World::Get().FlushStarts();
    return flight;
  }
  static engine::Rigidbody* Body(FlightSystem* f) { return f->GetComponent<engine::Rigidbody>(); }
  // Control calls use the frame time of the frame they are made in.
  static void FrameTime(float dt) { engine::Time::BeginFrame(dt); }
};

struct AxisCase {
  Vector2 axis;
  float roll, pitch;  // targets after clamping and scaling (SpeedRoll 3, SpeedPitch 2)
};

TEST_F(FlightSystemTest, AxisInputIsClampedToTheLimitsBeforeTheRateScale) {
  // In the first row 5 and -5 clamp to 2 and -1, and the scales 3 and 2 make them 6 and -2. With a
  // frame time of 0.25 the rates end at 1.5 and -0.5.
  const AxisCase cases[] = {
      {{5, -5}, 6, -2},      // beyond both limits (2, 1)
      {{-3, 4}, -6, 2},
      {{0.5f, 0.25f}, 1.5f, 0.5f},  // inside: scaled only
      {{0, 0}, 0, 0},
  };
  FlightSystem* f = Jet();
  for (const AxisCase& c : cases) {
    // AxisControl moves on from the present rates, so what the previous row left behind would
    // shift the result.
    f->roll = f->pitch = 0;
    FrameTime(0.25f);
    f->AxisControl(c.axis);
    // The rates move towards their targets by the frame time.
    EXPECT_FLOAT_EQ(f->roll, c.roll * 0.25f) << c.axis.x;
    EXPECT_FLOAT_EQ(f->pitch, c.pitch * 0.25f) << c.axis.y;
  }
}

TEST_F(FlightSystemTest, SimpleControlWidensThePitchLimitForGood) {
  FlightSystem* f = Jet();
  FrameTime(0.25f);
  f->SimpleControl = true;
  f->AxisControl({0, 5});
  EXPECT_EQ(f->LimitAxisControl, Vector2(2, 2));
  // The input 5 clamps to the widened limit 2, scales to 4, and a quarter of that arrives: 1.
  // Under the earlier limit of 1 it would be 0.5.
  EXPECT_FLOAT_EQ(f->pitch, 2 * 2 * 0.25f);

  f->SimpleControl = false;
  f->pitch = 0;
  f->AxisControl({0, 5});
  EXPECT_EQ(f->LimitAxisControl, Vector2(2, 2)) << "clearing simple control keeps the wider limit";
  EXPECT_FLOAT_EQ(f->pitch, 2 * 2 * 0.25f);
}

TEST_F(FlightSystemTest, YawFadesEachStepWhileRollAndPitchKeepTurning) {
  FlightSystem* f = Jet();
  f->yaw = 3;
  f->roll = 1.5f;
  f->pitch = -0.5f;
  for (int i = 1; i <= 10; ++i) {
    FixedStep(*f);
    // One step keeps 1 - 0.02 of the yaw: 3 becomes 2.94, and about 2.45 after ten steps.
    EXPECT_NEAR(f->yaw, 3 * std::pow(1 - engine::Time::fixedDeltaTime, i), 1e-5) << "step " << i;
  }
  EXPECT_FLOAT_EQ(f->roll, 1.5f);
  EXPECT_FLOAT_EQ(f->pitch, -0.5f);
  EXPECT_GT(Quaternion::Angle(Body(f)->rotation(), Quaternion::identity()), 5.0f) << "the held rates turn the jet";
}

TEST_F(FlightSystemTest, TurnControlAddsTheFrameTimesInput) {
  FlightSystem* f = Jet();
  f->SpeedYaw = 2;
  FrameTime(0.1f);
  f->TurnControl(1.5f);
  f->TurnControl(1.5f);
  EXPECT_FLOAT_EQ(f->yaw, 2 * 0.1f * 1.5f * 2);
}

TEST_F(FlightSystemTest, CruiseStartsAtSpeedPlusTenAndSettlesAtTwiceSpeed) {
  FlightSystem* f = Jet({0, 500, 0}, 90);
  f->Speed = 40;
  Frames(1);
  EXPECT_NEAR(Body(f)->velocity().magnitude(), 40 + 10, 1e-3);
  // 3000 frames of 0.02 s are a minute of game time, which lets the speed settle within the
  // tolerances below.
  Frames(60 * 50);
  EXPECT_NEAR(f->moveSpeed(), 40, 1e-2);
  Vector3 v = Body(f)->velocity();
  EXPECT_NEAR(v.magnitude(), 80, 1e-2);
  EXPECT_NEAR(v.x, 80, 1e-2) << "along the nose";
}

TEST_F(FlightSystemTest, SpeedUpNeverBrakesAndStopsAtSpeedMax) {
  FlightSystem* f = Jet();
  FrameTime(0.25f);
  float before = f->moveSpeed();
  f->SpeedUp(-1);
  f->SpeedUp(0);
  EXPECT_FLOAT_EQ(f->moveSpeed(), before);
  f->SpeedUp(5);  // factor 5 x 10 x 0.25, clamped to 1
  EXPECT_FLOAT_EQ(f->moveSpeed(), f->SpeedMax);
}

TEST_F(FlightSystemTest, AutoPilotWithoutFollowTargetFliesStraight) {
  FlightSystem* f = Jet({0, 100, 0}, 30);
  f->AutoPilot = true;
  f->PositionTarget = {900, 100, -400};  // ignored without FollowTarget
  f->roll = 2;                           // manual rates are ignored too
  Frames(100);
  Vector3 p = f->transform().position();
  Vector3 nose = Quaternion::Euler(0, 30, 0) * Vector3::forward();
  EXPECT_LT(Quaternion::Angle(f->transform().rotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
  // With a unit nose vector the length of the cross product is the distance from the flight line,
  // and the dot product below is the distance along it.
  EXPECT_LT(Vector3::Cross(nose, p - Vector3(0, 100, 0)).magnitude(), 0.5f) << "on the line of the nose";
  EXPECT_GT(Vector3::Dot(nose, p - Vector3(0, 100, 0)), 100.0f);
}

struct TargetCase {
  const char* name;
  Vector3 target;      // relative to the jet, which faces +z
  float rollSign;      // of the bank after a few steps: 0 = level, 2 = not checked
  float pitchSign;
};

TEST_F(FlightSystemTest, AutoPilotBanksTowardsItsTargetAndNotForAPointAhead) {
  const TargetCase cases[] = {
      {"ahead", {0, 0, 800}, 0, 0},
      {"right", {600, 0, 600}, -1, 2},
      {"left", {-600, 0, 600}, 1, 2},
      {"above", {0, 600, 600}, 0, -1},
      {"on the jet", {0, 0, 0}, 0, 0},
  };
  for (const TargetCase& c : cases) {
    engine::World::Get().Clear();
    FlightSystem* f = Jet({0, 0, 0});
    f->AutoPilot = f->FollowTarget = true;
    f->PositionTarget = c.target;
    for (int i = 0; i < 5; ++i) FixedStep(*f);
    Quaternion q = Body(f)->rotation();
    // The target on the jet gives a direction of zero length. The sign helper would read a NaN as
    // -1, so it is caught here first.
    ASSERT_FALSE(std::isnan(q.w)) << c.name;
    Vector3 e = q.eulerAngles();
    // An Euler angle may read 350 for a bank of -10; DeltaAngle from 0 brings back the sign.
    float roll = engine::Mathf::DeltaAngle(0, e.z), pitch = engine::Mathf::DeltaAngle(0, e.x);
    auto sign = [](float v) { return std::abs(v) < 1e-3f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
    if (c.rollSign != 2) {
      EXPECT_EQ(sign(roll), c.rollSign) << c.name << " roll " << roll;
    }
    if (c.pitchSign != 2) {
      EXPECT_EQ(sign(pitch), c.pitchSign) << c.name << " pitch " << pitch;
    }
  }
}

TEST_F(FlightSystemTest, SimpleControlWithFixedZSettlesTheWingsOneDegreeOffLevel) {
  FlightSystem* f = Jet();
  f->SimpleControl = true;
  f->FixedZ = true;
  f->roll = 0.5f;  // keeps rolling; the lock pulls it back
  for (int i = 0; i < 2000; ++i) FixedStep(*f);
  // The roll rate does not fade by itself, so it is cleared by hand; the next 2000 steps, 40
  // seconds, show where the lock comes to rest.
  f->roll = 0;
  for (int i = 0; i < 2000; ++i) FixedStep(*f);
  // The wings rest on the positive side: one degree the other way would read 359.
  EXPECT_NEAR(f->commandedAttitude().eulerAngles().z, 1.0f, 0.05f);
}

TEST_F(FlightSystemTest, StartTakesTheMassAndTheSpawnAttitude) {
  FlightSystem* f = Jet({0, 100, 0}, 135);
  EXPECT_FLOAT_EQ(Body(f)->mass, f->Mess);
  Frames(1);
  EXPECT_LT(Quaternion::Angle(f->transform().rotation(), Quaternion::Euler(0, 135, 0)), 0.01f)
      << "the first step keeps the attitude the jet started with";
}

}  // namespace
