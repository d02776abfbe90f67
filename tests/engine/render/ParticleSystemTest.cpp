#include "engine/render/ParticleSystem.h"

#include "RenderFixture.h"

namespace rendertest {
namespace {

using engine::ParticleSystem;

ParticleSystem* MakeSystem() {
  engine::GameObject* g = engine::World::Get().CreateObject("Effect");
  auto* p = g->AddComponent<ParticleSystem>();
  p->RateOverTime = 0.0f;
  p->Lifetime = {0.5f, 0.5f};
  p->StartSpeed = {0.0f, 0.0f};
  return p;
}

TEST_F(RenderTest, EmissionZeroLetsLiveParticlesFadeAndEmpties) {
  ParticleSystem* p = MakeSystem();
  p->RateOverTime = 120.0f;
  Step(30);
  int live = p->particleCount();
  ASSERT_GT(live, 40);
  p->SetEmissionRate(0.0f);
  // No new ones: the count only falls, and nothing is left once a lifetime has passed.
  for (int frame = 0; frame < 29; ++frame) {
    Step();
    EXPECT_LE(p->particleCount(), live);
    live = p->particleCount();
  }
  EXPECT_GT(live, 0) << "they fade over their lifetime, not at once";
  Step(2);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(RenderTest, StopEndsEmissionAndPlayOnARunningSystemChangesNothing) {
  ParticleSystem* p = MakeSystem();
  p->Looping = false;
  p->Duration = 2.0f;
  p->BurstTimes = {0.5f};
  p->BurstCounts = {12};
  Step(18);  // 0.3 s
  EXPECT_TRUE(p->isPlaying());
  p->Play();  // already running: the burst keeps its time
  Step(15);   // 0.55 s
  EXPECT_EQ(p->particleCount(), 12);
  p->Stop();
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying()) << "live particles still count";
  Step(31);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(RenderTest, LoopingBurstsComeBackEveryCycle) {
  struct Case {
    float burstTime;
    int bursts;  // in the first 3.25 s of a 1 s cycle
  };
  for (Case c : {Case{0.0f, 4}, Case{0.5f, 3}, Case{0.99f, 3}}) {
    engine::World::Get().Clear();
    ParticleSystem* p = MakeSystem();
    p->Duration = 1.0f;
    p->Lifetime = {10.0f, 10.0f};
    p->BurstTimes = {c.burstTime};
    p->BurstCounts = {5};
    Step(195);
    EXPECT_EQ(p->particleCount(), 5 * c.bursts) << "burst at " << c.burstTime;
  }
}

TEST_F(RenderTest, TrailsEmitByDistanceInWorldSpace) {
  ParticleSystem* p = MakeSystem();
  p->RateOverDistance = 2.0f;
  p->SimulationSpace = "World";
  p->Lifetime = {5.0f, 5.0f};
  Step(5);
  EXPECT_EQ(p->particleCount(), 0) << "standing still leaves no trail";
  for (int i = 1; i <= 10; ++i) {
    p->transform().SetPosition({0, 0, i * 3.0f});
    Step();
  }
  EXPECT_NEAR(p->particleCount(), 60, 1);
  // World-space particles stay where they were left when the emitter moves on.
  std::vector<engine::ParticleInstance> before, after;
  p->Collect(before);
  p->transform().SetPosition({100, 0, 0});
  p->Collect(after);
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(before.front().position, after.front().position);
  EXPECT_LE(before.front().position.z, 30.0f);
}

TEST_F(RenderTest, ParticlesCollectedLateMatchThoseCollectedEveryFrame) {
  // The motion waits until the particles are collected: collecting them once at the end
  // must give what collecting them every frame gives, on a moving, turning emitter.
  struct Case {
    const char* space;
    float gravity, drag;
    engine::Vector2 lifetime;
  };
  for (Case c : {Case{"Local", 1.0f, 0.5f, {0.2f, 1.5f}}, Case{"World", -0.3f, 0.0f, {0.2f, 1.5f}},
                 Case{"Local", 0.0f, 0.0f, {0.1f, 0.3f}}, Case{"World", 2.0f, 1.0f, {4.0f, 6.0f}}}) {
    engine::World::Get().Clear();
    ParticleSystem* systems[2];
    for (ParticleSystem*& p : systems) {
      p = MakeSystem();
      p->Seed = 5;
      p->RateOverTime = 90.0f;
      p->StartSpeed = {1.0f, 6.0f};
      p->Gravity = c.gravity;
      p->Drag = c.drag;
      p->Lifetime = c.lifetime;
      p->SimulationSpace = c.space;
      p->Awake();  // takes the seed
    }
    std::vector<engine::ParticleInstance> everyFrame, once;
    for (int frame = 1; frame <= 240; ++frame) {
      for (ParticleSystem* p : systems) {
        p->transform().SetPosition({frame * 0.5f, std::sin(frame * 0.1f) * 4.0f, 0});
        p->transform().SetRotation(engine::Quaternion::Euler(0, frame * 2.0f, frame * 1.5f));
      }
      // A pause in emission empties the short-lived ones, and the kept steps with them.
      for (ParticleSystem* p : systems)
        if (frame == 120 || frame == 150) p->SetEmissionRate(frame == 120 ? 0.0f : 40.0f);
      Step();
      everyFrame.clear();
      systems[0]->Collect(everyFrame);
      ASSERT_EQ(systems[0]->particleCount(), systems[1]->particleCount()) << c.space << " frame " << frame;
    }
    systems[1]->Collect(once);
    ASSERT_FALSE(once.empty());
    ASSERT_EQ(everyFrame.size(), once.size());
    for (std::size_t i = 0; i < once.size(); ++i) {
      EXPECT_EQ(everyFrame[i].position, once[i].position) << c.space << " particle " << i;
      EXPECT_EQ(everyFrame[i].spin, once[i].spin) << c.space << " particle " << i;
      EXPECT_EQ(everyFrame[i].size, once[i].size) << c.space << " particle " << i;
    }
  }
}

// A headless run draws no particles and makes none, but the emission clock the game reads
// (a one-shot that has run its time stops emitting; a prewarmed loop is part way round)
// runs frame for frame as where they are drawn.
TEST_F(RenderTest, HeadlessRunsKeepTheEmissionClockAndMakeNoParticles) {
  auto make = [] {
    ParticleSystem* once = MakeSystem();
    once->Looping = false;
    once->Duration = 0.5f;
    once->RateOverTime = 60.0f;
    ParticleSystem* loop = MakeSystem();
    loop->Prewarm = true;
    loop->Duration = 0.7f;
    loop->BurstTimes = {0.1f};
    loop->BurstCounts = {3};
    return std::pair{once, loop};
  };
  std::vector<bool> emitting[2];
  for (bool headless : {false, true}) {
    engine::Engine::SetHeadless(headless);
    engine::World::Get().Clear();
    auto [once, loop] = make();
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      emitting[headless].push_back(once->isEmitting());
      if (headless) EXPECT_EQ(once->particleCount() + loop->particleCount(), 0);
    }
    EXPECT_FALSE(once->isEmitting());
    EXPECT_TRUE(loop->isEmitting());
  }
  engine::Engine::SetHeadless(false);
  EXPECT_EQ(emitting[0], emitting[1]);
}

}  // namespace
}  // namespace rendertest
