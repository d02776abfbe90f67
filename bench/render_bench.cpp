// Frames per second of the Showcase and combat scenes drawn offscreen on this machine's GL (the
// software renderer on a machine without a GPU), with the triangles each frame draws.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Render.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/core/Preferences.h"

#include <algorithm>
#include <filesystem>

namespace {
using namespace engine;

void ShowcaseFrame(benchmark::State& state) {
  RenderOptions options;
  options.offscreen = true;
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  std::string error;
  Render::RegisterComponents();
  if (!Render::Init(options, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  World::Get().Clear();
  Time::Reset();
  SceneManager::LoadNow("Showcase");
  for (int i = 0; i < 10; ++i) Engine::RunFrame(1.0f / 60.0f);
  Render::renderer()->Finish();
  for (auto _ : state) {
    Engine::RunFrame(1.0f / 60.0f);
    Render::renderer()->Finish();
  }
  bench::ReportFrameRate(state);
  World::Get().Clear();
  Render::Shutdown();
}
BENCHMARK(ShowcaseFrame)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond)->UseRealTime();


// The combat scene as a player sees it, 1280x720 offscreen, on a preset (0 low, 1
// medium, 2 high): the busiest level after a few seconds of flight with the gun held,
// with the frame's split and what it drew.
void CombatFrame(benchmark::State& state) {
  RenderOptions options;
  options.offscreen = true;
  options.quality = static_cast<Quality>(state.range(0));
  SettingsStore::Get().Open(std::filesystem::temp_directory_path() / "vornal-bench");
  if (!bench::StartGameOffscreen(state, options)) return;
  Random::Seed(1);
  game::Preferences::Instance()->SetLevel(24);
  SceneManager::LoadNow("VornalGamePlay");
  auto frame = [] {
    Input::SetVirtualButton("Fire1", true);
    Engine::RunFrame(1.0f / 60.0f);
  };
  for (int i = 0; i < 300; ++i) frame();
  Render::renderer()->Finish();
  FrameTimes sum;
  for (auto _ : state) {
    frame();
    Render::renderer()->Finish();
    const FrameTimes& t = Engine::LastFrameTimes();
    sum.logic += t.logic, sum.physics += t.physics, sum.render += t.render, sum.present += t.present;
  }
  const double n = static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  bench::ReportFrameRate(state);
  state.counters["drawCalls"] = Render::Stats().drawCalls;
  state.counters["particles"] = Render::Stats().particles;
  state.counters["logicMs"] = sum.logic / n * 1000.0;
  state.counters["physicsMs"] = sum.physics / n * 1000.0;
  state.counters["renderMs"] = sum.render / n * 1000.0;
  state.counters["presentMs"] = sum.present / n * 1000.0;
  Input::SetVirtualButton("Fire1", false);
  World::Get().Clear();
  Audio::Shutdown();
  Render::Shutdown();
  SettingsStore::Get().Close();
}
BENCHMARK(CombatFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
