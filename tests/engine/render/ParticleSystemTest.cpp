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

}  // namespace
}  // namespace rendertest
