// What the game benchmarks share: starting the engine offscreen with the game's components,
// and the frame-rate figures they report.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/render/Render.h"

namespace bench {

// Registers every module and the game's components, opens the offscreen renderer and a
// silent mixer, and empties the world. False (the benchmark skipped) when GL cannot start.
bool StartGameOffscreen(benchmark::State& state, const engine::RenderOptions& options, bool withServices = false);

// Frames per second over the timed loop and the triangles of the last frame.
void ReportFrameRate(benchmark::State& state);

}  // namespace bench
