#include "game/hud/FlightHud.h"

#include "HudFixture.h"
#include "game/hud/Indicator.h"
#include "game/hud/RadarSystem.h"
#include "game/level/GameManager.h"

namespace {

using engine::Vector3;

class FlightHudTest : public hudtest::World {
 protected:
  // The level flow's manager with its flying HUD, and a jet carrying the crosshair and
  // the radar, an enemy ahead of it.
  void Scene() {
    hud = Make("Hud");
    Enter(hud);
    engine::GameObject* flow = Make("GameManager");
    flow->AddComponent<game::GameManager>()->pnGamePlay = hud;
    Enter(flow);

    engine::GameObject* jet = Make("Jet");
    auto* indicator = jet->AddComponent<game::Indicator>();
    indicator->TargetTag = {"Enemy"};
    indicator->NavTexture = {engine::AssetRef("texture", "textures/hud/marker-enemy.png")};
    indicator->Crosshair = engine::AssetRef("texture", "textures/hud/crosshair.png");
    auto* radar = jet->AddComponent<game::RadarSystem>();
    radar->EnemyTag = {"Enemy"};
    radar->Navtexture = {engine::AssetRef("texture", "textures/hud/blip-enemy.png")};
    radar->NavBG = engine::AssetRef("texture", "textures/hud/radar-face.png");
    Enter(jet);
    MainCamera({0, 0, -20});
    Tagged("Enemy", {0, 0, 300});
    drawers = {{"crosshair and markers", indicator}, {"radar", radar}};
    Frames(1);
  }
  engine::GameObject* hud = nullptr;
  std::vector<std::pair<const char*, engine::Component*>> drawers;
};

// A panel that puts the flying HUD away (pause, level complete, game over) leaves no
// crosshair, marker or radar round it; they come back with the HUD on resume.
TEST_F(FlightHudTest, WhatTheHudDrawsGoesAwayWithTheFlyingHud) {
  Scene();
  for (bool shown : {true, false, true}) {
    hud->SetActive(shown);
    Frames(1);
    EXPECT_EQ(game::FlightHudShown(), shown);
    for (auto& [what, drawer] : drawers)
      EXPECT_EQ(Pass({drawer}).empty(), !shown) << what << (shown ? " with the HUD up" : " behind a panel");
  }
}

// Without a level flow (a test arena, a showcase) the HUD always draws.
TEST_F(FlightHudTest, WithoutALevelFlowTheHudIsUp) { EXPECT_TRUE(game::FlightHudShown()); }

}  // namespace
