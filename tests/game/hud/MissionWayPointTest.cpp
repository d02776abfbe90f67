#include "game/hud/MissionWayPoint.h"

#include "HudFixture.h"
#include "engine/core/Content.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/WayPointTarget.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::MissionWayPoint;

class WayPointTest : public hudtest::World {
 protected:
  // A 1:1 canvas holding a 60 x 40 marker and a label; the waypoint on the main camera
  // at the origin looking north, a player 10 units behind it.
  MissionWayPoint* Scene(Vector3 targetAt) {
    engine::Content::LoadSceneText(R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas",
        "fields": {"screenMatchMode": "ConstantPixelSize"}}], "children": [
        {"name": "Marker", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [60, 40]}},
          {"type": "Image"}]},
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})",
                                   "waypoint.json");
    camera = MainCamera({0, 0, 0});
    player = Tagged("Player", {0, 0, -10});
    target = Tagged("Targets", targetAt);
    auto* way = camera->AddComponent<MissionWayPoint>();
    way->img = engine::World::Get().Find("/Hud/Marker")->GetComponent<engine::Image>();
    way->Distance = engine::World::Get().Find("/Hud/Label")->GetComponent<engine::Text>();
    way->target = target;
    way->Player = player;
    return way;
  }
  static Vector2 At(MissionWayPoint* way) { return way->img->rectTransform()->position(); }
  engine::GameObject* camera = nullptr;
  engine::GameObject* player = nullptr;
  engine::GameObject* target = nullptr;
};

// On screen the marker sits over the target; off screen it is held inside the edges
// by its half size; behind, it goes to the left or right edge by its projected side.
TEST_F(WayPointTest, MarkerFollowsTheTargetAndIsPinnedToTheEdges) {
  struct Case {
    const char* what;
    Vector3 target;
    float x, y;  // expected, screen pixels from the bottom-left; NAN: the projection's
  } cases[] = {
      {"ahead", {0, 0, 100}, 640, 360},
      {"far above", {0, 5000, 100}, 640, 700},
      {"far right", {5000, 0, 100}, 1250, 360},
      {"behind, to the left", {-30, 0, -100}, 1250, 360},
      {"behind, to the right", {30, 0, -100}, 30, 360},
  };
  for (const Case& c : cases) {
    engine::World::Get().Clear();
    MissionWayPoint* way = Scene(c.target);
    Frames(2);
    EXPECT_NEAR(At(way).x, c.x, 0.5f) << c.what;
    EXPECT_NEAR(At(way).y, c.y, 0.5f) << c.what;
    EXPECT_TRUE(way->img->enabled()) << c.what;
  }
}

// A distance label hanging under the pin stays whole on screen at every edge.
TEST_F(WayPointTest, ALabelOnThePinIsNeverCutAtAnEdge) {
  for (Vector3 at : {Vector3{5000, 0, 100}, Vector3{-5000, 0, 100}, Vector3{0, -5000, 100}, Vector3{-30, 0, -100}}) {
    engine::World::Get().Clear();
    MissionWayPoint* way = Scene(at);
    engine::GameObject* label = engine::World::Get().Find("/Hud/Label");
    label->transform().SetParent(&way->img->gameObject().transform(), false);
    auto* r = label->GetComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 0};
    r->pivot = {0.5f, 1};
    r->sizeDelta = {120, 24};
    r->anchoredPosition = {0, -2};
    Frames(2);
    const Vector2 p = r->position();
    EXPECT_GE(p.x - 60, -0.5f) << at.x << " " << at.y;
    EXPECT_LE(p.x + 60, 1280.5f) << at.x << " " << at.y;
    EXPECT_GE(p.y - 24, -0.5f) << at.x << " " << at.y;
  }
}

// The label reads from the player to the waypoint's own object, cut to whole units.
TEST_F(WayPointTest, LabelShowsWholeUnitsAndHidesTheMarkerWithoutATarget) {
  MissionWayPoint* way = Scene({0, 0, 100});
  player->transform().SetPosition({0, 0, -153.9f});
  Frames(1);
  EXPECT_EQ(way->Distance->text, "153m");

  engine::Destroy(target);
  Frames(2);
  EXPECT_FALSE(way->img->enabled());
  EXPECT_EQ(way->Distance->text, "153m");

  engine::Destroy(player);
  Frames(1);
  camera->transform().SetPosition({0, 0, 50});
  Frames(1);
  EXPECT_EQ(way->Distance->text, "153m") << "written without a player";
}

// A level's objective hands itself to the waypoint while its level is on.
TEST_F(WayPointTest, ObjectiveOfTheActiveLevelBecomesTheTarget) {
  MissionWayPoint* way = Scene({0, 0, 100});
  way->target = engine::Ref<engine::GameObject>();
  way->Player = engine::Ref<engine::GameObject>();
  engine::GameObject* level = Make("Level02");
  level->SetActive(false);
  engine::GameObject* objective = Make("Objective", level);
  objective->transform().SetPosition({0, 0, 240.5f});
  objective->AddComponent<game::WayPointTarget>();
  Enter(level);
  Frames(1);
  EXPECT_FALSE(way->img->enabled());

  level->SetActive(true);
  Frames(1);
  EXPECT_EQ(way->target.get(), objective);
  EXPECT_TRUE(way->img->enabled());
  EXPECT_EQ(way->Distance->text, "240m");
  level->SetActive(false);
  Frames(1);
  EXPECT_FALSE(way->img->enabled());
}

}  // namespace
