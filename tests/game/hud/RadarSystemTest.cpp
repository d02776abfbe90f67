#include "game/hud/RadarSystem.h"

#include <cmath>

#include "HudFixture.h"
#include "engine/core/Content.h"
#include "engine/services/ScreenFacts.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::Alignment;
using game::RadarSystem;

constexpr const char* kBlip = "textures/hud/blip-enemy.png";
constexpr const char* kArrow = "textures/hud/radar-arrow.png";

class RadarTest : public hudtest::World {
 protected:
  // A radar on a jet at (10, 0, 20), showing "Enemy" with the enemy blip.
  RadarSystem* Radar() {
    jet = Make("Jet");
    jet->transform().SetPosition({10, 0, 20});
    auto* radar = jet->AddComponent<RadarSystem>();
    radar->EnemyTag = {"Enemy"};
    radar->Navtexture = {engine::AssetRef("texture", kBlip)};
    Enter(jet);
    return radar;
  }
  engine::GameObject* jet = nullptr;
};

// The player sits at the square's centre, east is right and north is up, one pixel per
// Scale world units; the height does not count.
TEST_F(RadarTest, ConvertsWorldPositionsAroundThePlayer) {
  struct Case {
    Vector3 offset;
    Vector2 offsetOnScreen;  // from the top-left corner
  } cases[] = {
      {{50, 0, 0}, {250, 200}},
      {{0, 0, 50}, {200, 150}},
      {{-30, 80, -40}, {170, 240}},
  };
  RadarSystem* radar = Radar();
  radar->PositionOffset = {7, 9};
  Frames(1);
  for (const Case& c : cases) {
    Vector2 p = radar->ConvertToNavPosition(jet->transform().position() + c.offset);
    EXPECT_FLOAT_EQ(p.x, 7 + c.offsetOnScreen.x);
    EXPECT_FLOAT_EQ(p.y, 9 + c.offsetOnScreen.y);
  }
  radar->Player = engine::Ref<engine::GameObject>();
  Vector2 none = radar->ConvertToNavPosition({50, 0, 0});
  EXPECT_EQ(none.x, 0);
  EXPECT_EQ(none.y, 0);
}

TEST_F(RadarTest, AlignmentPlacesTheSquareAndScaleBelowZeroBecomesOne) {
  engine::Screen::SetSize(1921, 1080);  // half the width rounds down to 960
  struct Case {
    Alignment alignment;
    Vector2 corner;
  } cases[] = {
      {Alignment::None, {0, 0}},       {Alignment::LeftTop, {0, 0}},       {Alignment::RightTop, {1521, 0}},
      {Alignment::LeftBot, {0, 680}},  {Alignment::RightBot, {1521, 680}}, {Alignment::MiddleTop, {760, 400}},
      {Alignment::MiddleBot, {760, 680}},
  };
  RadarSystem* radar = Radar();
  radar->PositionOffset = {-4, 6};
  for (const Case& c : cases) {
    radar->PositionAlignment = c.alignment;
    Frames(1);
    EXPECT_FLOAT_EQ(radar->inposition.x, c.corner.x - 4) << static_cast<int>(c.alignment);
    EXPECT_FLOAT_EQ(radar->inposition.y, c.corner.y + 6) << static_cast<int>(c.alignment);
  }
  for (float bad : {0.0f, -2.0f}) {
    radar->Scale = bad;
    Frames(1);
    EXPECT_EQ(radar->Scale, 1.0f) << bad;
  }
}

// Kept inside a phone's cut-outs: the corner moves in by the insets of its own edges.
TEST_F(RadarTest, SafeAreaMovesTheCornerInsideTheCutOuts) {
  engine::ScreenFacts::SetPlatformInsets({80, 60, 30, 20});  // left, right, top, bottom
  struct Case {
    Alignment alignment;
    Vector2 corner;
  } cases[] = {
      {Alignment::LeftTop, {80, 30}},         {Alignment::RightTop, {1280 - 400 - 60, 30}},
      {Alignment::LeftBot, {80, 720 - 400 - 20}}, {Alignment::RightBot, {1280 - 400 - 60, 720 - 400 - 20}},
      {Alignment::MiddleTop, {440, 400 + 30}}, {Alignment::None, {0, 0}},
  };
  RadarSystem* radar = Radar();
  radar->InSafeArea = true;
  for (const Case& c : cases) {
    radar->PositionAlignment = c.alignment;
    Frames(1);
    EXPECT_FLOAT_EQ(radar->inposition.x, c.corner.x) << static_cast<int>(c.alignment);
    EXPECT_FLOAT_EQ(radar->inposition.y, c.corner.y) << static_cast<int>(c.alignment);
  }
  engine::ScreenFacts::Reset();
}

// Range is Distance x Scale world units; a blip must fit inside the inscribed circle;
// a wider Scale shrinks it.
TEST_F(RadarTest, BlipsInRangeAndInsideTheCircle) {
  const float w = static_cast<float>(Picture(kBlip)->width());
  struct Case {
    const char* what;
    float size, distance, scale;
    float east;  // of the player
    float drawnWidth;  // 0: no blip
  } cases[] = {
      {"50 east", 400, 100, 1, 50, w},
      {"150 away: out of range", 400, 100, 1, 150, 0},
      {"99 east fits", 400, 100, 1, 99, w},
      {"in range but past the circle", 400, 300, 1, 200 - std::floor(w / 2), 0},
      {"scale 2 doubles the range and halves the blip", 400, 100, 2, 150, w / 2},
      // Its drawn half width counts, not the picture's: near the rim of a small radar.
      {"wide scale keeps a small blip near the rim", 200, 100, 4, 4 * (100 - std::floor(w / 8) - 1), w / 4},
  };
  for (const Case& c : cases) {
    engine::World::Get().Clear();
    RadarSystem* radar = Radar();
    radar->Size = c.size;
    radar->Distance = c.distance;
    radar->Scale = c.scale;
    Tagged("Enemy", jet->transform().position() + Vector3{c.east, 0, 0});
    Frames(1);
    auto blips = Of(Pass({radar}), Picture(kBlip));
    if (c.drawnWidth == 0) {
      EXPECT_TRUE(blips.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(blips.size(), 1u) << c.what;
    EXPECT_NEAR(blips[0].size.x, c.drawnWidth, 1e-3f) << c.what;
    EXPECT_NEAR(blips[0].centre.x, c.size / 2 + c.east / c.scale, 1e-3f) << c.what;
    EXPECT_NEAR(blips[0].centre.y, c.size / 2, 1e-3f) << c.what;
    EXPECT_FLOAT_EQ(blips[0].color.a, radar->Alpha) << c.what;
  }
}

// Heading up, an enemy dead ahead of a jet flying east shows above the centre and the
// centre symbol stays upright; north up, the enemy shows right and the symbol turns.
TEST_F(RadarTest, MapRotationTurnsTheBlipsNotTheCentreSymbol) {
  for (bool headingUp : {true, false}) {
    engine::World::Get().Clear();
    RadarSystem* radar = Radar();
    radar->NavCompass = engine::AssetRef("texture", kArrow);
    radar->MapRotation = headingUp;
    jet->transform().SetEulerAngles({0, 90, 0});
    Tagged("Enemy", jet->transform().position() + Vector3{60, 0, 0});
    Frames(1);
    auto drawn = Pass({radar});
    auto blips = Of(drawn, Picture(kBlip));
    auto arrow = Of(drawn, Picture(kArrow));
    ASSERT_EQ(blips.size(), 1u);
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_NEAR(arrow[0].centre.x, 200, 1e-3f);
    EXPECT_NEAR(arrow[0].centre.y, 200, 1e-3f);
    if (headingUp) {
      EXPECT_NEAR(blips[0].centre.x, 200, 1e-2f);
      EXPECT_NEAR(blips[0].centre.y, 140, 1e-2f);
      EXPECT_NEAR(arrow[0].angle, 0, 1e-2f);
    } else {
      EXPECT_NEAR(blips[0].centre.x, 260, 1e-2f);
      EXPECT_NEAR(blips[0].centre.y, 200, 1e-2f);
      EXPECT_NEAR(arrow[0].angle, 90, 1e-2f);
    }
  }
}

TEST_F(RadarTest, ContentCheckRefusesMissingPicturesAndUnknownAlignments) {
  struct Case {
    const char* fields;
    const char* told;
  } cases[] = {
      {R"("EnemyTag": ["Enemy", "Targets"], "Navtexture": ["textures/hud/blip-enemy.png"])", "RadarSystem.Navtexture"},
      {R"("PositionAlignment": "RightBottom")", "RadarSystem.PositionAlignment: unknown alignment \"RightBottom\""},
  };
  for (const Case& c : cases) {
    const std::string scene = std::string(R"({"objects": [{"name": "Jet", "components": [{"type": "RadarSystem", )") +
                              R"("fields": {)" + c.fields + "}}]}]}";
    try {
      engine::Content::LoadSceneText(scene, "radar.json");
      ADD_FAILURE() << "loaded: " << c.fields;
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
    }
  }
}

}  // namespace
