/*
 * Brings the engine up for a benchmark: component types first, then the renderer, then input and
 * widgets, and last an empty world and a reset clock.
 */
#include "BenchGame.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/services/Services.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"

namespace bench {
using namespace engine;

bool StartGameOffscreen(benchmark::State& state, const RenderOptions& options, bool withServices) {
  std::string error;
  RegisterPhysics();
  Audio::RegisterComponents();
  Render::RegisterComponents();
  RegisterUi();
  game::RegisterComponents();
  if (!Render::Init(options, error)) {
    // The caller must return without entering its timed loop.
    state.SkipWithError(error.c_str());
    return false;
  }
  RegisterInput();
  if (withServices) RegisterServices();
  StartUi();
  Audio::Init(Audio::Mode::Null);
  World::Get().Clear();
  Time::Reset();
  return true;
}

void ReportFrameRate(benchmark::State& state) {
  // kIsRate divides the count by the measured time: 600 iterations in 10 s report 60.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = Render::Stats().triangles;
}

}  // namespace bench
