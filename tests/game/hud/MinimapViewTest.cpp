/*
 * Checks the minimap's zoom height, icon placement, choice of icons, followed player and ground
 * picture. Map() loads a small canvas from scene text and places a player, and a frame then lets
 * the components start and update. The tests draw the map straight into their own draw list,
 * without a GUI pass, and recognise what was drawn by its texture. The zoom height also lives in
 * the settings store, so the test that depends on it resets the store before building the map.
 */
#include "game/hud/MinimapView.h"

#include <cmath>
#include <limits>

#include "HudFixture.h"
#include "engine/core/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Terrain.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/DamageManager.h"
#include "game/core/Keys.h"
#include "game/hud/MinimapMarker.h"
#include "game/level/LevelManager.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::MinimapMarker;
using game::MinimapView;

constexpr const char* kEnemyIcon = "textures/hud/minimap-enemy.png";

// Map() comes first in a test, or after the world is cleared, because it creates both the canvas
// and the player that the map follows.
class MinimapTest : public hudtest::World {
 protected:
  // A 1:1 canvas with a 200-pixel map in its top-left corner, following a player at (100, 50, 100).
  MinimapView* Map() {
    // Anchors and pivot are all (0, 1), which pins the map to the top-left corner, and
    // ConstantPixelSize keeps one canvas unit equal to one pixel, so sizes can be compared with
    // pixels directly.
    engine::Content::LoadSceneText(R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas",
        "fields": {"screenMatchMode": "ConstantPixelSize"}}], "children": [
        {"name": "Map", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
          "pivot": [0, 1], "anchoredPosition": [0, 0]}},
          {"type": "MinimapView", "fields": {"Height": 500, "MinHeight": 200, "MaxHeight": 2000,
            "SmallSize": [200, 200], "LargeSize": [320, 320]}}]}]}]})",
                                   "minimap.json");
    player = Tagged("Player", {100, 50, 100});
    auto* map = engine::World::Get().Find("/Hud/Map")->GetComponent<MinimapView>();
    map->Player = player;
    return map;
  }
  engine::GameObject* Enemy(Vector3 at) {
    engine::GameObject* g = Make("Enemy");
    g->SetTag("Enemy");
    g->transform().SetPosition(at);
    auto* marker = g->AddComponent<MinimapMarker>();
    // The marker carries its own icon, so the map's tag pictures play no part in tests that use
    // this helper.
    marker->Icon = engine::AssetRef("texture", kEnemyIcon);
    marker->IconSize = 16;
    Enter(g);
    return g;
  }
  // Centres of the icons drawn with a picture, in pixels from the map's centre (y up).
  static std::vector<Vector2> Icons(MinimapView* map, engine::Texture2D* picture) {
    // Draws the map's current state without running a frame, so a test can see the effect of a
    // change made since the last update.
    engine::UiDrawList list;
    map->Draw(list, 1);
    const auto corners = map->rectTransform()->GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre of the map.
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    std::vector<Vector2> out;
    for (const auto& cmd : list.commands())
      if (cmd.texture == picture)
        for (int v = cmd.first; v + 5 < cmd.first + cmd.count; v += 6) {
          const auto& a = list.vertices()[v];      // bottom-left
          const auto& c = list.vertices()[v + 2];  // top-right
          out.push_back(Vector2{(a.x + c.x) / 2, (a.y + c.y) / 2} - centre);
        }
    return out;
  }
  engine::GameObject* player = nullptr;
};

// The height comes from the store when the map comes alive and when its size is
// toggled, always inside its range; zooming writes it back.
TEST_F(MinimapTest, HeightIsKeptInTheStoreWithinItsRange) {
  // value matters only when stored is true; height is what the map must show after its first
  // frame. The 500 for a stored value that is not a number is the height given in the scene.
  struct Case {
    const char* what;
    bool stored;
    float value;
    float height;
  } cases[] = {
      {"nothing stored", false, 0, 500},
      {"stored", true, 900, 900},
      {"above the range", true, 5000, 2000},
      {"below the range", true, 50, 200},
      {"not a number", true, std::numeric_limits<float>::quiet_NaN(), 500},
  };
  for (const Case& c : cases) {
    engine::World::Get().Clear();
    // The store outlives the world, so without the reset a value from one case would carry over
    // into the next.
    engine::SettingsStore::Get().ResetForTests();
    // The value must be stored before Map() and the first frame, since the map reads it when it
    // comes alive.
    if (c.stored) engine::SettingsStore::Get().SetFloat(game::Keys::MinimapCameraHeight, c.value);
    MinimapView* map = Map();
    Frames(1);
    EXPECT_FLOAT_EQ(map->Height, c.height) << c.what;
  }
  engine::World::Get().Clear();
  engine::SettingsStore::Get().ResetForTests();
  MinimapView* map = Map();
  Frames(1);
  map->ZoomOut();
  EXPECT_FLOAT_EQ(map->Height, 500 * map->HeightStep);
  EXPECT_FLOAT_EQ(engine::SettingsStore::Get().GetFloat(game::Keys::MinimapCameraHeight), map->Height);
  // Twenty steps are meant to run well past the lower limit; the store must then hold the limited
  // 200, not a smaller number.
  for (int i = 0; i < 20; ++i) map->ZoomIn();
  EXPECT_FLOAT_EQ(engine::SettingsStore::Get().GetFloat(game::Keys::MinimapCameraHeight), 200);

  // Changes the store behind the map's back, so a height of 1200 can only come from the map
  // reading it again when toggled.
  engine::SettingsStore::Get().SetFloat(game::Keys::MinimapCameraHeight, 1200);
  map->ToggleSize();
  Frames(1);
  EXPECT_FLOAT_EQ(map->Height, 1200);
  EXPECT_NEAR(map->rectTransform()->screenSize().x, 320, 1e-3f);
  map->ToggleSize();
  Frames(1);
  EXPECT_NEAR(map->rectTransform()->screenSize().x, 200, 1e-3f);
}

// North up, east is right; heading up, what lies ahead of the player is up. Markers off
// the map wait at its edge.
TEST_F(MinimapTest, MarkersSitWhereTheyAreAroundThePlayer) {
  MinimapView* map = Map();
  Frames(1);
  // Pixels per world unit: the 200-pixel map spans Extent() units. If the extent were 1000, 100
  // units would be 20 pixels.
  const float perUnit = 200 / map->Extent();
  Enemy({100 + 100, 0, 100});   // east
  Enemy({100, 0, 100 + 5000});  // far north
  // With north up the turn must not move the icons; it matters only once HeadingUp is set below.
  player->transform().SetEulerAngles({0, 90, 0});  // flying east
  Frames(1);
  auto northUp = Icons(map, Picture(kEnemyIcon));
  ASSERT_EQ(northUp.size(), 2u);
  EXPECT_NEAR(northUp[0].x, 100 * perUnit, 1e-2f);
  EXPECT_NEAR(northUp[0].y, 0, 1e-2f);
  EXPECT_NEAR(northUp[1].x, 0, 1e-2f);
  // Half the map is 100 pixels. A marker at the edge shrinks to three quarters, 16 x 0.75 = 12
  // pixels, and half of that keeps it fully inside, so its centre is at 94.
  EXPECT_NEAR(northUp[1].y, 100 - 16 * 0.75f / 2, 1e-2f) << "held at the top edge";

  map->HeadingUp = true;
  // No frame runs in between: the new orientation applies at the next draw.
  auto headingUp = Icons(map, Picture(kEnemyIcon));
  ASSERT_EQ(headingUp.size(), 2u);
  EXPECT_NEAR(headingUp[0].x, 0, 1e-2f);
  EXPECT_NEAR(headingUp[0].y, 100 * perUnit, 1e-2f);
  EXPECT_NEAR(headingUp[1].x, -(100 - 16 * 0.75f / 2), 1e-2f) << "north is to the left";
}

// "Targets" is the second of IconTags and so takes the second picture, while "Untagged" is not
// listed and falls back to the dot.
TEST_F(MinimapTest, MarkersWithoutAnIconTakeTheirTagsPictureElseTheDot) {
  MinimapView* map = Map();
  map->IconTags = {"Enemy", "Targets"};
  map->TagIcons = {engine::AssetRef("texture", kEnemyIcon), engine::AssetRef("texture", "textures/hud/minimap-ground.png")};
  map->DotIcon = engine::AssetRef("texture", "textures/hud/minimap-dot.png");
  for (const char* tag : {"Targets", "Untagged"}) {
    engine::GameObject* g = Make(tag);
    g->SetTag(tag);
    g->transform().SetPosition({120, 0, 120});
    g->AddComponent<MinimapMarker>();
    Enter(g);
  }
  Frames(1);
  EXPECT_EQ(Icons(map, Picture("textures/hud/minimap-ground.png")).size(), 1u);
  EXPECT_EQ(Icons(map, Picture("textures/hud/minimap-dot.png")).size(), 1u);
  // The first tag's picture must not serve as a fallback for either marker.
  EXPECT_TRUE(Icons(map, Picture(kEnemyIcon)).empty());
}

// The level setup picks the jet; the map follows it without being told.
TEST_F(MinimapTest, FollowsTheLevelsPlayer) {
  MinimapView* map = Map();
  // Drops the player set by Map(). That object is still in the world with its "Player" tag, so the
  // check below also shows that the jet is chosen over it.
  map->Player = engine::Ref<engine::GameObject>();
  engine::GameObject* jet = Make("Jet");
  // The jet starts inactive and is known only through the PlayerJets list of the level manager.
  jet->SetActive(false);
  jet->transform().SetPosition({500, 300, 500});
  Enter(jet);
  engine::GameObject* setup = Make("LevelManager");
  setup->AddComponent<game::LevelManager>()->PlayerJets = {jet};
  Enter(setup);
  Frames(1);
  EXPECT_EQ(map->Player.get(), jet);
  // A point 100 units east of the jet lies 100 x 200 / Extent() pixels right of the centre, which
  // shows that the map is centred on the jet.
  EXPECT_NEAR(map->ToMap({600, 0, 500}, 200).x, 100 * 200 / map->Extent(), 1e-3f);
}

// The map is the terrain seen from above, with the runways ("Airport" boxes) painted in.
TEST_F(MinimapTest, MapPictureShowsTheGroundAndItsRunway) {
  engine::GameObject* ground = Make("Terrain");
  auto* terrain = ground->AddComponent<engine::Terrain>();
  terrain->Size = 1000;
  terrain->Resolution = 32;
  terrain->Water = false;
  Enter(ground);
  engine::GameObject* runway = Make("Runway");
  runway->SetTag("Airport");
  runway->transform().SetPosition({500, 0, 500});
  // Centred on (500, 500), the box covers x from 480 to 520 and z from 300 to 700.
  runway->AddComponent<engine::BoxCollider>()->size = {40, 1, 400};
  Enter(runway);
  MinimapView* map = Map();
  map->MapResolution = 100;
  player->transform().SetPosition({500, 300, 500});
  Frames(1);
  engine::UiDrawList list;
  map->Draw(list, 1);
  engine::Texture2D* picture = nullptr;
  // The ground picture is recognised by its width, which equals MapResolution; no other texture
  // drawn here may be 100 wide.
  for (const auto& cmd : list.commands())
    if (cmd.texture->width() == 100) picture = cmd.texture;
  ASSERT_TRUE(picture);
  auto grey = [](engine::Color c) { return std::fabs(c.r - 0.32f) + std::fabs(c.g - 0.33f) + std::fabs(c.b - 0.36f) < 0.02f; };
  // 100 pixels across 1000 units have 99 gaps, about 10.1 units each, so pixel 50 is near 505. The
  // samples then fall near z = 646 (pixel 64, on the runway), x = 556 (pixel 55, beside it) and z
  // = 758 (pixel 75, past its end).
  const float perPixel = 1000.0f / 99;
  EXPECT_TRUE(grey(picture->GetPixel(50, 50 + static_cast<int>(150 / perPixel)))) << "on the runway, north of its middle";
  EXPECT_FALSE(grey(picture->GetPixel(50 + static_cast<int>(60 / perPixel), 50))) << "beside it";
  EXPECT_FALSE(grey(picture->GetPixel(50, 50 + static_cast<int>(260 / perPixel)))) << "past its end";
}

// A killed enemy's icon is gone from the map in the frame it dies, though the object
// itself lasts until the frame ends.
TEST_F(MinimapTest, KilledEnemyLeavesTheMapInTheSameFrame) {
  MinimapView* map = Map();
  engine::GameObject* enemy = Enemy({150, 0, 150});
  auto* hp = enemy->AddComponent<game::DamageManager>();
  hp->HP = 10;
  Frames(1);
  ASSERT_EQ(Icons(map, Picture(kEnemyIcon)).size(), 1u);
  // 50 damage against 10 HP kills at once. No frame may run before the next check, or the object
  // would be gone anyway and the test would prove nothing.
  hp->ApplyDamage(game::DamagePackage{50, {}});
  EXPECT_TRUE(Icons(map, Picture(kEnemyIcon)).empty());
}

}  // namespace
