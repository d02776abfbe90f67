// Frames per second of the Showcase scene drawn offscreen on this machine's GL (the
// software renderer on a machine without a GPU), with the triangles each frame draws.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"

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
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = Render::Stats().triangles;
  World::Get().Clear();
  Render::Shutdown();
}
BENCHMARK(ShowcaseFrame)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
