/*
 * Checks which camera view is on, how the rig follows its target, and the small components that
 * sway, spin or turn an object. View builds a camera and a listener that start in the same state,
 * so the tests can demand that both change hands together. Objects are set up detached, then
 * entered, and frames are run before the result is read, because switching back, following and
 * swaying happen over frames. Expected poses are worked out from the default frame of 0.02 s
 * unless a test passes its own.
 */
#include "game/flight/FlightView.h"

#include <vector>

#include "FlightFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "game/flight/CameraRotator.h"
#include "game/flight/CameraSway.h"
#include "game/flight/PlayerManager.h"
#include "game/flight/WheelMover.h"
#include "game/hud/Indicator.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using game::FlightView;

class FlightViewTest : public flighttest::World {
 protected:
  static engine::GameObject* View(const std::string& name, bool on, engine::GameObject* parent = nullptr) {
    engine::GameObject* g = Make(name, parent);
    g->AddComponent<engine::Camera>()->SetEnabled(on);
    g->AddComponent<engine::AudioListener>()->SetEnabled(on);
    return g;
  }
  static bool On(engine::GameObject* g) { return g->GetComponent<engine::Camera>()->enabled(); }
  static bool Hears(engine::GameObject* g) { return g->GetComponent<engine::AudioListener>()->enabled(); }
};

// Two authored views, the rig, and a jet with two cockpit cameras.
TEST_F(FlightViewTest, ListReadsAuthoredRigCockpitAndSwitchesInThatOrder) {
  engine::GameObject* a = View("A", false);
  engine::GameObject* b = View("B", false);
  Enter(a);
  Enter(b);
  engine::GameObject* rigObject = View("Rig", true);
  auto* rig = rigObject->AddComponent<FlightView>();
  rig->Cameras = {a, b};
  Enter(rigObject);
  engine::GameObject* jet = Make("Jet");
  engine::GameObject* c1 = View("C1", false, jet);
  engine::GameObject* c2 = View("C2", false, jet);
  jet->AddComponent<game::Indicator>();  // its empty camera list fills with the jet's cameras
  jet->AddComponent<game::PlayerManager>();
  Enter(jet);
  Frames(1);

  std::vector<engine::GameObject*> expected = {a, b, rigObject, c1, c2};
  ASSERT_EQ(rig->Cameras.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rig->Cameras[i].get(), expected[i]) << i;

  // The first switch shows b although the rig's view is the one that is on: switching counts from
  // the first entry of the list. After c2 it wraps round to a.
  const engine::GameObject* sequence[] = {b, rigObject, c1, c2, a, b};
  for (const engine::GameObject* want : sequence) {
    rig->SwitchCameras();
    Frames(1);
    // The whole list is checked after each switch, so a camera left on beside the new one fails,
    // and so does a listener that did not follow its camera.
    for (engine::GameObject* g : expected) {
      EXPECT_EQ(On(g), g == want) << g->name() << " while " << want->name() << " should show";
      EXPECT_EQ(Hears(g), g == want) << g->name();
    }
  }
}

TEST_F(FlightViewTest, RigTakesItsViewBackWhenNoListedViewIsOn) {
  engine::GameObject* rigObject = View("Rig", true);
  auto* rig = rigObject->AddComponent<FlightView>();
  engine::GameObject* gone = View("Gone", false);
  Enter(gone);
  Enter(rigObject);
  rig->AddCamera(gone);
  Frames(1);
  rig->SwitchCameras();  // to "Gone", which then goes
  engine::Destroy(gone);
  Frames(1);
  EXPECT_FALSE(On(rigObject)) << "the switch turned the rig off";
  // No view is on for a moment: the frame that removes Gone ends with the rig still off, and the
  // next one turns it on again.
  Frames(1);
  EXPECT_TRUE(On(rigObject));
  EXPECT_TRUE(Hears(rigObject));
}

TEST_F(FlightViewTest, ChaseSettlesBehindAndAboveLookingAhead) {
  engine::GameObject* target = Make("Target");
  target->transform().SetPosition({100, 50, 0});
  target->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // nose along +x
  Enter(target);
  engine::GameObject* rigObject = View("Rig", true);
  auto* rig = rigObject->AddComponent<FlightView>();
  rig->Target = target;
  Enter(rigObject);
  // The catch-up slows with the distance left: after ten seconds it is a fifth of a unit.
  Frames(500);
  // Offset (10, 0.5, 10): 10 behind, 5 above, looking 10 ahead.
  Vector3 p = rigObject->transform().position();
  EXPECT_NEAR(p.x, 90, 0.3f);
  EXPECT_NEAR(p.y, 55, 0.3f);
  EXPECT_NEAR(p.z, 0, 0.01f);
  // Measured from where the rig is, not from its goal, so the distance it still lags does not
  // count as a wrong direction. The limit 0.9999 allows about 0.8 degrees.
  Vector3 look = (Vector3(110, 50, 0) - p).normalized();
  EXPECT_GT(Vector3::Dot(rigObject->transform().forward(), look), 0.9999f);
}

TEST_F(FlightViewTest, FarRigJumpsToTheGoalAndStaysWhenTheTargetGoes) {
  engine::GameObject* target = Make("Target");
  Enter(target);
  engine::GameObject* rigObject = View("Rig", true);
  // Starting about 190 units from the goal makes the catch-up factor large: 190 x 0.02 is 3.8
  // before FollowSpeedMult. In the chase test above the factor shrinks with the distance, so that
  // rig only creeps in.
  rigObject->transform().SetPosition({0, 0, -200});
  auto* rig = rigObject->AddComponent<FlightView>();
  rig->Target = target;
  rig->TurnSpeedMult = 1000;  // the offset direction at once
  Enter(rigObject);
  Frames(1);
  EXPECT_LT(Vector3::Distance(rigObject->transform().position(), {0, 5, -10}), 0.01f)
      << "d x dt x FollowSpeedMult is above 1: the rig lands on the goal";
  engine::Destroy(target);
  Frames(1);
  // Read after the frame that removes the target, then compared exactly ten frames later: without
  // a target the rig must not drift at all.
  Vector3 kept = rigObject->transform().position();
  Frames(10);
  EXPECT_EQ(rigObject->transform().position(), kept);
}

TEST_F(FlightViewTest, SwayWithoutParentKeepsThePose) {
  engine::GameObject* cam = Make("Cam");
  cam->transform().SetPosition({1, 2, 3});
  cam->AddComponent<game::CameraSway>();
  Enter(cam);
  Frames(20);
  EXPECT_EQ(cam->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(cam->transform().localRotation(), Quaternion::identity());
}

TEST_F(FlightViewTest, SwayStaysCloseToTheRestPoseOnAFlyingJet) {
  engine::GameObject* jet = Make("Jet");
  auto* body = jet->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  engine::GameObject* cam = Make("Cockpit", jet);
  cam->transform().SetLocalPosition({0, 2, 3});
  cam->AddComponent<game::CameraSway>();
  Enter(jet);
  Frames(1);
  // The jump from rest to 100 in one frame is a hard jolt for the sway. The limits below are in
  // local space, so the jet's own travel does not count.
  body->SetVelocity({0, 0, 100});
  Frames(120);
  EXPECT_LT(Vector3::Distance(cam->transform().localPosition(), {0, 2, 3}), 0.25f);
  EXPECT_LT(Quaternion::Angle(cam->transform().localRotation(), Quaternion::identity()), 3.0f);
}

TEST_F(FlightViewTest, RotatorDragContinuesFromTheLastDragNotFromTheSpin) {
  engine::GameObject* g = Make("Pivot");
  auto* r = g->AddComponent<game::CameraRotator>();
  r->speedRotator = 30;
  r->speedTouch = 2;
  Enter(g);
  engine::Input::ScriptAxis("Mouse X", 0.5f);
  Frames(10);  // 10 x 0.5 x 2 = 10 degrees
  EXPECT_NEAR(g->transform().eulerAngles().y, 10, 1e-3);
  engine::Input::ScriptAxis("Mouse X", 0);
  Frames(50);  // spins 30 degrees a second for one second
  EXPECT_NEAR(g->transform().eulerAngles().y, 40, 1e-2);
  engine::Input::ScriptAxis("Mouse X", 0.5f);
  Frames(1);
  // The drag resumes at the 10 degrees where the last one ended and adds 0.5 x 2 = 1. The pivot
  // therefore jumps back from 40 to 11 and does not go on to 41.
  EXPECT_NEAR(g->transform().eulerAngles().y, 11, 1e-3);
}

TEST_F(FlightViewTest, WheelTurnsPerFrameAboutEachChosenAxisInOrder) {
  engine::GameObject* g = Make("Wheel");
  auto* w = g->AddComponent<game::WheelMover>();
  w->X = w->Y = w->Z = true;
  w->turnSpeed = 5;
  w->direction = -1;
  Enter(g);
  Frames(3, 0.5f);  // long frames: the turn is per frame all the same
  // Turn speed 5 times direction -1 gives -5 degrees about each axis. The order X, Y, Z matters
  // because rotations do not commute, so three frames are this product repeated three times, not a
  // single turn of -15 degrees about each axis.
  Quaternion step = Quaternion::Euler(-5, 0, 0) * Quaternion::Euler(0, -5, 0) * Quaternion::Euler(0, 0, -5);
  Quaternion want = step * step * step;
  EXPECT_LT(Quaternion::Angle(g->transform().rotation(), want), 0.01f);
}

}  // namespace
