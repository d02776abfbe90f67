#include "game/hud/MissionWayPoint.h"

#include "HudFixture.h"
#include "engine/core/Content.h"
#include "engine/ui/Canvas.h"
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
  // The label as the combat HUD has it: a child of the pin, hanging under it.
  static engine::RectTransform* HangLabelUnderPin(MissionWayPoint* way) {
    engine::GameObject* label = engine::World::Get().Find("/Hud/Label");
    label->transform().SetParent(&way->img->gameObject().transform(), false);
    auto* r = label->GetComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 0};
    r->pivot = {0.5f, 1};
    r->sizeDelta = {120, 24};
    r->anchoredPosition = {0, -2};
    return r;
  }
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
    engine::RectTransform* r = HangLabelUnderPin(way);
    Frames(2);
    const Vector2 p = r->position();
    EXPECT_GE(p.x - 60, -0.5f) << at.x << " " << at.y;
    EXPECT_LE(p.x + 60, 1280.5f) << at.x << " " << at.y;
    EXPECT_GE(p.y - 24, -0.5f) << at.x << " " << at.y;
  }
}

// The pin and the label hanging under it never cover the HUD's read-outs at the top (a
// mission card and a hull bar under it, as the combat HUD has): a pin that would lands
// just beside them the shortest way, on any screen; one clear of them stays put.
TEST_F(WayPointTest, PinAndLabelKeepClearOfTheReadouts) {
  struct Case {
    const char* what;
    int width, height;
    Vector3 target;
    bool moves;
  } cases[] = {
      {"far above, 1280 x 720", 1280, 720, {0, 5000, 100}, true},
      {"far above, 1024 x 768", 1024, 768, {0, 5000, 100}, true},
      {"far above, portrait phone", 720, 1280, {0, 5000, 100}, true},
      {"far above, landscape phone", 2340, 1080, {0, 5000, 100}, true},
      {"on screen over the hull bar", 1280, 720, {-5, 8, 20}, true},
      {"far above and right of the read-outs", 1280, 720, {5000, 5000, 100}, false},
      {"ahead", 1280, 720, {0, 0, 100}, false},
  };
  for (const Case& c : cases) {
    engine::World::Get().Clear();
    engine::Screen::SetSize(c.width, c.height);
    MissionWayPoint* way = Scene(c.target);
    engine::GameObject* status = Make("Status");
    status->AddComponent<engine::Canvas>()->screenMatchMode = "ConstantPixelSize";
    auto readout = [&](const char* name, Vector2 size, float fromTop) {
      auto* r = Make(name, status)->AddComponent<engine::RectTransform>();
      r->anchorMin = r->anchorMax = {0.5f, 1};
      r->sizeDelta = size;
      r->anchoredPosition = {0, -fromTop};
      return r;
    };
    engine::RectTransform* card = readout("Mission", {560, 68}, 52);
    engine::RectTransform* bar = readout("Health", {440, 32}, 110);
    Enter(status);
    engine::RectTransform* l = HangLabelUnderPin(way);
    Frames(2);
    const Vector2 unmoved = At(way);
    way->KeepClear = {card, bar};
    Frames(2);
    auto box = [](engine::RectTransform* r) {
      const Vector2 size = r->screenSize();
      const Vector2 min = r->position() - Vector2{r->pivot.x * size.x, r->pivot.y * size.y};
      return std::pair{min, min + size};
    };
    for (engine::RectTransform* pinned : {way->img->rectTransform(), l})
      for (engine::RectTransform* r : {card, bar}) {
        auto [a0, a1] = box(pinned);
        auto [b0, b1] = box(r);
        EXPECT_FALSE(a0.x < b1.x && b0.x < a1.x && a0.y < b1.y && b0.y < a1.y)
            << c.what << ": " << pinned->gameObject().name() << " covers " << r->gameObject().name();
      }
    EXPECT_EQ(Vector2::Distance(At(way), unmoved) > 0.5f, c.moves) << c.what;
    EXPECT_NEAR(At(way).x, unmoved.x, 0.5f) << c.what << ": straight down is the shortest way";
    EXPECT_GE(box(l).first.y, -0.5f) << c.what << ": the label stays on screen";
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
