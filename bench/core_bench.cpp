// Cost of one engine frame: 1,000 objects with three components each.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
using namespace engine;

class Mover : public Component {
  VORNAL_COMPONENT(Mover)
 public:
  void Update() override { transform().Translate(Vector3::forward() * Time::deltaTime()); }
};

class Stepper : public Component {
  VORNAL_COMPONENT(Stepper)
 public:
  float speed = 0;
  void FixedUpdate() override { speed += Time::deltaTime(); }
};

class Seeker : public Component {
  VORNAL_COMPONENT(Seeker)
 public:
  std::size_t seen = 0;
  // The comparison yields 0 or 1, so seen grows by at most one a frame however many objects match.
  // Each Seeker makes its own query: with 1,000 objects, that is 1,000 tag lookups a frame.
  void Update() override { seen += World::Get().FindGameObjectsWithTag("Enemy").size() > 0; }
};

void EngineFrame(benchmark::State& state) {
  World::Get().Clear();
  Time::Reset();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* g = World::Get().CreateObject("obj" + std::to_string(i));
    // Every tenth object gets the tag the Seekers look for, so with a count of 1,000 each lookup
    // has 100 matches.
    g->SetTag(i % 10 == 0 ? "Enemy" : "Untagged");
    g->AddComponent<Mover>();
    g->AddComponent<Stepper>();
    g->AddComponent<Seeker>();
  }
  // One frame runs untimed, so work done only on the first frame stays out of the figure.
  Engine::RunFrame(Time::fixedDeltaTime);
  for (auto _ : state) Engine::RunFrame(Time::fixedDeltaTime);
  state.counters["objects"] = count;
  World::Get().Clear();
}
BENCHMARK(EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
}  // namespace
