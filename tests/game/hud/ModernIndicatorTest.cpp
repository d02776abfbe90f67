/*
 * Runs the cockpit overlay in a small scene and checks what it puts in the draw list. The fixture
 * builds a jet whose seat camera decides whether the overlay shows; the scene tests then pose the
 * jet, collect a GUI pass and pick out the draws by their picture. The speed text needs no scene
 * and is checked through a static call.
 */
#include "game/hud/ModernIndicator.h"

#include <cmath>

#include "HudFixture.h"
#include "engine/ui/GUISkin.h"

namespace {

using engine::Vector3;
using game::ModernIndicator;

constexpr const char* kCockpit = "textures/hud/crosshair-cockpit.png";
constexpr const char* kMarker = "textures/hud/marker-enemy.png";
constexpr const char* kHorizon = "textures/hud/horizon.png";
constexpr const char* kLadder = "textures/hud/pitch-ladder.png";

class ModernIndicatorTest : public hudtest::World {
 protected:
  // Only the seat camera's enabled state differs between the two views. The enemy ahead and all
  // the pictures are there in both, so an empty pass in chase view comes from the view alone.
  ModernIndicator* Jet(bool cockpitView) {
    jet = Make("Jet");
    engine::GameObject* seat = Make("Seat", jet);
    seat->AddComponent<engine::Camera>()->SetEnabled(cockpitView);
    auto* ind = jet->AddComponent<ModernIndicator>();
    ind->TargetTag = {"Enemy"};
    ind->NavTexture = {engine::AssetRef("texture", kMarker)};
    ind->Crosshair_in = engine::AssetRef("texture", kCockpit);
    ind->CrosshairOffset = {0, 20};
    ind->CrosshairOffset_in = {300, 300};  // the plain crosshair's; not used here
    ind->HlineTexture = engine::AssetRef("texture", kHorizon);
    ind->HlineStepTexture = engine::AssetRef("texture", kLadder);
    jet->AddComponent<engine::Rigidbody>()->useGravity = false;
    Enter(jet);
    MainCamera({0, 0, 0});
    Tagged("Enemy", {0, 0, 400});
    return ind;
  }
  engine::GameObject* jet = nullptr;
};

TEST_F(ModernIndicatorTest, ChaseViewDrawsNothingAtAll) {
  ModernIndicator* ind = Jet(false);
  Frames(1);
  EXPECT_TRUE(Pass({ind}).empty());
}

// In the cockpit: the green crosshair offset by CrosshairOffset, the markers, the
// horizon and ladder rolled with the jet about the screen centre, and the speed.
TEST_F(ModernIndicatorTest, CockpitViewDrawsRolledHorizonLadderAndMarkers) {
  ModernIndicator* ind = Jet(true);
  jet->transform().SetEulerAngles({0, 0, 30});
  Frames(1);
  auto drawn = Pass({ind});
  auto cross = Of(drawn, Picture(kCockpit));
  ASSERT_EQ(cross.size(), 1u);
  EXPECT_FLOAT_EQ(cross[0].centre.x, 640);
  // Half of 720 plus the offset's 20: GUI y grows downwards, so a positive offset lowers the
  // crosshair.
  EXPECT_FLOAT_EQ(cross[0].centre.y, 380);
  EXPECT_EQ(cross[0].color.r, 0);
  EXPECT_EQ(cross[0].color.g, 1);
  EXPECT_EQ(Of(drawn, Picture(kMarker)).size(), 1u);
  for (const char* p : {kHorizon, kLadder}) {
    auto rolled = Of(drawn, Picture(p));
    ASSERT_EQ(rolled.size(), 1u) << p;
    EXPECT_NEAR(rolled[0].centre.x, 640, 1e-3f) << p;
    EXPECT_NEAR(rolled[0].centre.y, 360, 1e-3f) << p;
    EXPECT_NEAR(rolled[0].angle, 30, 1e-3f) << p;
  }
  EXPECT_NEAR(Of(drawn, Picture(kLadder))[0].size.y, 400, 1e-3f);
  EXPECT_EQ(engine::GUI::skin().label.alignment, engine::TextAnchor::UpperLeft);
}

// One copy of the ladder scrolls by per 100 units of height, so 10 and 110 look alike.
TEST_F(ModernIndicatorTest, LadderRepeatsEveryHundredUnitsOfHeight) {
  ModernIndicator* ind = Jet(true);
  // Calls OnGUI in a pass of its own, with no frame between the move and the drawing, to read the
  // raw texture coordinate. Returns -1 if no ladder was drawn, which fails the check for 0.1.
  auto ladderV = [&](float height) {
    jet->transform().SetPosition({0, height, 0});
    engine::UiDrawList list;
    engine::GUI::BeginPass(&list);
    engine::GUI::BeginComponent();
    ind->OnGUI();
    engine::GUI::EndPass();
    for (const auto& cmd : list.commands())
      if (cmd.texture == Picture(kLadder)) return list.vertices()[cmd.first].v;  // bottom-left
    return -1.0f;
  };
  Frames(1);
  const float low = ladderV(10), high = ladderV(110);
  EXPECT_NEAR(low, 0.1f, 1e-5f);
  // Only the fractions are compared, as 110 may give 1.1 or an already wrapped 0.1.
  EXPECT_NEAR(high - std::floor(high), low - std::floor(low), 1e-4f);
  EXPECT_EQ(Picture(kLadder)->wrapMode, engine::TextureWrap::Repeat);
}

// A jet at cruise reads "90", not "89.99989" changing in its last digits every frame.
TEST(ModernIndicatorSpeed, ReadsInWholeUnits) {
  struct Case {
    float speed;
    const char* text;
  };
  // 89.99989 tells rounding from cutting off, and 250.5 tells halves going up from halves going to
  // the even number, which would read 250.
  for (Case c : {Case{89.99989f, "90"}, Case{0.0f, "0"}, Case{0.4f, "0"}, Case{250.5f, "251"}, Case{312.2f, "312"}})
    EXPECT_EQ(ModernIndicator::SpeedText(c.speed), c.text) << c.speed;
}

}  // namespace
