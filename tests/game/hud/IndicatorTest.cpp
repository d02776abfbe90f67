/*
 * Checks which markers and crosshair the indicator draws for a jet at the origin, and which
 * cameras it passes on to the view rig. The drawing tests build the jet, run a frame so that the
 * components update, then run a GUI pass and pick out quads by their texture. Because the view
 * mode is settled in the frame and not in the pass, a change to a camera needs another frame
 * before it can be read. The last two tests run the content checks on objects that never enter the
 * world.
 */
#include "game/hud/Indicator.h"

#include <cmath>

#include "HudFixture.h"
#include "game/flight/FlightView.h"
#include "game/flight/PlayerManager.h"
#include "game/hud/ModernIndicator.h"

namespace {

using engine::Vector3;
using game::Indicator;
using game::NavMode;

constexpr const char* kEnemyMarker = "textures/hud/marker-enemy.png";
constexpr const char* kGroundMarker = "textures/hud/marker-ground.png";
constexpr const char* kChase = "textures/hud/crosshair.png";
constexpr const char* kCockpit = "textures/hud/crosshair-cockpit.png";

// Jet() has to run before jet or cockpit is used, and again after the world is cleared, since both
// pointers refer to objects in that world.
class IndicatorTest : public hudtest::World {
 protected:
  // A jet at the origin facing +z with a disabled cockpit camera, marking "Enemy" and "Targets".
  Indicator* Jet() {
    jet = Make("Jet");
    cockpit = Make("Cockpit", jet);
    // The camera starts disabled, so the jet begins in the chase view. It is not put into
    // CockpitCamera, so the crosshair test also relies on the indicator finding the camera among
    // the jet's children.
    cockpit->AddComponent<engine::Camera>()->SetEnabled(false);
    auto* ind = jet->AddComponent<Indicator>();
    // Tags and pictures pair up by index: "Enemy" takes the first entry of NavTexture and
    // "Targets" the second.
    ind->TargetTag = {"Enemy", "Targets"};
    ind->NavTexture = {engine::AssetRef("texture", kEnemyMarker), engine::AssetRef("texture", kGroundMarker)};
    ind->Crosshair = engine::AssetRef("texture", kChase);
    ind->Crosshair_in = engine::AssetRef("texture", kCockpit);
    Enter(jet);
    return ind;
  }
  engine::GameObject* jet = nullptr;
  engine::GameObject* cockpit = nullptr;
};

// A point level with the jet, with positive angles to its right: Ahead(500, 30) is (250, 0, 433).
Vector3 Ahead(float distance, float degreesOffNose) {
  const float r = degreesOffNose * 3.14159265f / 180.0f;
  return {distance * std::sin(r), 0, distance * std::cos(r)};
}

// A marker needs the object within about 45 degrees of the nose, nearer than
// DistanceSee (800), and ahead of the projecting camera; its tag picks the picture.
TEST_F(IndicatorTest, MarksTaggedObjectsAheadWithinSightWithTheirTagsPicture) {
  struct Case {
    const char* what;
    const char* tag;
    Vector3 at;
    // Differs from the jet's own heading in two cases. For the enemy 50 degrees off, the camera is
    // turned by about 50 degrees as well, so the object is in the middle of the screen and only
    // the angle from the nose can rule it out.
    Vector3 cameraForward;
    const char* picture;  // null: no marker
  } cases[] = {
      {"enemy 500 ahead", "Enemy", Ahead(500, 0), Vector3::forward(), kEnemyMarker},
      {"enemy 900 ahead", "Enemy", Ahead(900, 0), Vector3::forward(), nullptr},
      {"enemy 30 degrees off", "Enemy", Ahead(500, 30), Vector3::forward(), kEnemyMarker},
      {"enemy 50 degrees off, on screen", "Enemy", Ahead(300, 50), Vector3(0.77f, 0, 0.64f), nullptr},
      {"ground target 500 ahead", "Targets", Ahead(500, 0), Vector3::forward(), kGroundMarker},
      {"untagged", "Untagged", Ahead(500, 0), Vector3::forward(), nullptr},
      {"camera looking away", "Enemy", Ahead(500, 0), Vector3::back(), nullptr},
  };
  for (const Case& c : cases) {
    // Objects left from the case before would be marked too and spoil the count.
    engine::World::Get().Clear();
    Indicator* ind = Jet();
    MainCamera({0, 0, 0}, c.cameraForward);
    Tagged(c.tag, c.at);
    Frames(1);
    auto drawn = Pass({ind});
    // Counts both pictures, so a marker drawn with the other tag's picture fails the case as well
    // as a missing or doubled one.
    int markers = 0;
    for (const char* p : {kEnemyMarker, kGroundMarker}) {
      auto found = Of(drawn, Picture(p));
      markers += static_cast<int>(found.size());
      if (c.picture && p == std::string(c.picture)) {
        ASSERT_EQ(found.size(), 1u) << c.what;
        // Screen points have y going up and Drawn has it going down, hence 720 - s.y below.
        const Vector3 s = ind->CurrentCamera->WorldToScreenPoint(c.at);
        EXPECT_NEAR(found[0].centre.x, s.x, 0.5f) << c.what;
        EXPECT_NEAR(found[0].centre.y, 720 - s.y, 0.5f) << c.what;
        EXPECT_EQ(found[0].size.x, Picture(p)->width()) << c.what;
      }
    }
    EXPECT_EQ(markers, c.picture ? 1 : 0) << c.what;
  }
}

// The cockpit camera's enabled flag decides the view on the next frame, also while
// nothing is shown; each view centres its own crosshair, halves rounded down.
TEST_F(IndicatorTest, PrimaryCockpitCameraSwitchesCrosshairs) {
  // An odd size makes the rounding visible: 1281 / 2 gives 640 and 721 / 2 gives 360.
  engine::Screen::SetSize(1281, 721);
  Indicator* ind = Jet();
  // The two views get different offsets, so a crosshair placed with the other view's offset fails.
  ind->CrosshairOffset = {5, -7};
  ind->CrosshairOffset_in = {-3, 11};
  MainCamera({0, 0, -10});
  Frames(1);
  EXPECT_EQ(ind->Mode, NavMode::Third);
  auto chase = Of(Pass({ind}), Picture(kChase));
  ASSERT_EQ(chase.size(), 1u);
  const float w = Picture(kChase)->width(), h = Picture(kChase)->height();
  // The left edge is 640 - floor(w / 2) + 5, and w / 2 more reaches the centre. A width of 64
  // gives 645 and a width of 65 gives 645.5.
  EXPECT_FLOAT_EQ(chase[0].centre.x, 640 - std::floor(w / 2) + 5 + w / 2);
  EXPECT_FLOAT_EQ(chase[0].centre.y, 360 - std::floor(h / 2) - 7 + h / 2);
  EXPECT_FLOAT_EQ(chase[0].color.a, ind->Alpha);

  cockpit->GetComponent<engine::Camera>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(ind->Mode, NavMode::Cockpit);
  auto drawn = Pass({ind});
  EXPECT_TRUE(Of(drawn, Picture(kChase)).empty());
  auto inside = Of(drawn, Picture(kCockpit));
  ASSERT_EQ(inside.size(), 1u);
  const float wi = Picture(kCockpit)->width();
  EXPECT_FLOAT_EQ(inside[0].centre.x, 640 - std::floor(wi / 2) - 3 + wi / 2);

  // Hides the indicator and leaves the cockpit in the same frame: the mode must still change
  // though the pass draws nothing.
  ind->Show = false;
  cockpit->GetComponent<engine::Camera>()->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(ind->Mode, NavMode::Third);
  EXPECT_TRUE(Pass({ind}).empty());
}

// Only the entry at PrimaryCameraIndex stands for the cockpit.
TEST_F(IndicatorTest, OtherCockpitCamerasKeepTheChaseView) {
  Indicator* ind = Jet();
  // The jet has a single cockpit camera, at index 0, so index 1 matches none and enabling that
  // camera must not change the mode.
  ind->PrimaryCameraIndex = 1;
  Frames(1);
  cockpit->GetComponent<engine::Camera>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(ind->Mode, NavMode::Third);
}

// The rig gets the views the crosshair lists, not every camera on the jet.
TEST_F(IndicatorTest, PlayerManagerHandsTheRigTheIndicatorsCameras) {
  engine::GameObject* rigObject = Make("Rig");
  rigObject->AddComponent<engine::Camera>();
  auto* rig = rigObject->AddComponent<game::FlightView>();
  Enter(rigObject);
  engine::GameObject* j = Make("Jet");
  // This camera is on the jet but not in CockpitCamera, so it must not reach the rig.
  engine::GameObject* mirror = Make("Mirror", j);
  mirror->AddComponent<engine::Camera>()->SetEnabled(false);
  engine::GameObject* seat = Make("Seat", j);
  auto* seatCam = seat->AddComponent<engine::Camera>();
  seatCam->SetEnabled(false);
  auto* ind = j->AddComponent<Indicator>();
  // The empty first entry must be skipped: the rig ends up with its own object first and the seat
  // second, two in all.
  ind->CockpitCamera = {engine::Ref<engine::Camera>(), seatCam};
  j->AddComponent<game::PlayerManager>();
  Enter(j);
  Frames(1);
  ASSERT_EQ(rig->Cameras.size(), 2u);
  EXPECT_EQ(rig->Cameras[0].get(), rigObject);
  EXPECT_EQ(rig->Cameras[1].get(), seat);
}

// Two tags with one picture leave "Targets" without a marker picture, which has to give exactly
// one error naming the field. Adding the second picture clears it.
TEST_F(IndicatorTest, ContentCheckRefusesFewerPicturesThanTags) {
  engine::GameObject* g = Make("Jet");
  auto* ind = g->AddComponent<Indicator>();
  ind->TargetTag = {"Enemy", "Targets"};
  ind->NavTexture = {engine::AssetRef("texture", kEnemyMarker)};
  std::vector<std::string> errors;
  Indicator::Validate(*g, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Indicator.NavTexture"), std::string::npos) << errors[0];
  ind->NavTexture.emplace_back("texture", kGroundMarker);
  errors.clear();
  Indicator::Validate(*g, errors);
  EXPECT_TRUE(errors.empty());
  // The object was never entered into the world, so it is discarded explicitly.
  engine::World::Get().DiscardDetached(g);
}

TEST_F(IndicatorTest, ContentCheckRefusesAPlayerManagerWithoutAnIndicator) {
  engine::GameObject* g = Make("Jet");
  g->AddComponent<game::PlayerManager>();
  std::vector<std::string> errors;
  game::PlayerManager::Validate(*g, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("PlayerManager: no Indicator"), std::string::npos) << errors[0];
  // A ModernIndicator satisfies the check just as well as an Indicator.
  g->AddComponent<game::ModernIndicator>();
  errors.clear();
  game::PlayerManager::Validate(*g, errors);
  EXPECT_TRUE(errors.empty());
  engine::World::Get().DiscardDetached(g);
}

}  // namespace
