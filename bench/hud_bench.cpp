// Frames per second of the combat scene at 1280x720 drawn offscreen on this machine's
// GL, with the flight HUD (markers, cockpit instruments, radar, lock cue, minimap and
// waypoint) on and off: the scene of the HUD pictures, level 1 with stand-in enemies.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Render.h"
#include "engine/services/Services.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/hud/Indicator.h"
#include "game/hud/LockCue.h"
#include "game/hud/MinimapView.h"
#include "game/hud/RadarSystem.h"
#include "engine/render/Terrain.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace {
using namespace engine;

void HideFlightHud() {
  for (auto* c : World::Get().FindObjectsOfType<game::Indicator>()) c->SetEnabled(false);
  for (auto* c : World::Get().FindObjectsOfType<game::RadarSystem>()) c->SetEnabled(false);
  for (auto* c : World::Get().FindObjectsOfType<game::LockCue>()) c->SetEnabled(false);
  for (const char* canvas : {"/HudNavigation", "/ShowcaseNav"})
    if (GameObject* g = World::Get().Find(canvas)) g->SetActive(false);
}

void CombatHudFrame(benchmark::State& state) {
  const bool hud = state.range(0) != 0;
  RenderOptions options;
  options.offscreen = true;
  options.width = 1280;
  options.height = 720;
  SettingsStore::Get().ResetForTests();
  if (!bench::StartGameOffscreen(state, options, /*withServices=*/true)) return;
  SceneManager::LoadNow("HudShowcase");
  for (int i = 0; i < 60; ++i) Engine::RunFrame(1.0f / 60.0f);
  if (!hud) HideFlightHud();
  for (int i = 0; i < 10; ++i) Engine::RunFrame(1.0f / 60.0f);
  Render::renderer()->Finish();
  for (auto _ : state) {
    Engine::RunFrame(1.0f / 60.0f);
    Render::renderer()->Finish();
  }
  bench::ReportFrameRate(state);
  World::Get().Clear();
  Render::Shutdown();
  UnregisterPhysics();
}
BENCHMARK(CombatHudFrame)->ArgName("hud")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// The minimap's first draw, when it makes its picture of the arena from the height grid
// (once per terrain, at the combat scene's start): terrain of the arenas' size.
void MinimapFirstDraw(benchmark::State& state) {
  World::Get().Clear();
  Render::RegisterComponents();
  RegisterUi();
  game::RegisterComponents();
  GameObject* ground = World::Get().CreateObject("Terrain");
  auto* terrain = ground->AddComponent<Terrain>();
  terrain->Size = 6000;
  terrain->Resolution = 128;
  terrain->heightField();
  GameObject* player = World::Get().CreateObject("Player");
  player->transform().SetPosition({3000, 300, 3000});
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* g = World::Get().CreateObject("Map");
    auto* rect = g->AddComponent<RectTransform>();
    rect->sizeDelta = {200, 200};
    rect->Layout(Rect{0, 0, 1280, 720});
    auto* map = g->AddComponent<game::MinimapView>();
    map->MapResolution = static_cast<int>(state.range(0));
    map->Player = player;
    UiDrawList list;
    state.ResumeTiming();
    map->Draw(list, 1);
    state.PauseTiming();
    World::Get().Destroy(g);
    World::Get().ProcessDestroys();
    state.ResumeTiming();
  }
  World::Get().Clear();
}
BENCHMARK(MinimapFirstDraw)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
