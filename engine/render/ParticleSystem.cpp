/*
 * Emits and ages particles each frame but puts off moving them until they are collected. Simulate
 * records each frame's time step, gravity and drag in a list of steps, and CatchUp plays the steps
 * a particle has not yet taken when Collect asks for positions. Particles therefore stay in order
 * of birth, and steps are dropped once the oldest particle no longer needs them. In headless mode
 * only the play clock runs, and no particles are made.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Convert.h"
#include "engine/render/EnabledList.h"
#include "engine/render/MeshData.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

EnabledList<ParticleSystem>& Enabled() {
  static EnabledList<ParticleSystem> systems;
  return systems;
}

// Systems without a seed of their own take the next of this run's sequence.
std::uint64_t nextSeed = 0x9E3779B97F4A7C15ull;

}  // namespace

void ParticleSystem::Describe(Describer& d) {
  d.Field("PlayOnAwake", PlayOnAwake);
  d.Field("Looping", Looping);
  d.Field("Prewarm", Prewarm);
  d.Field("Duration", Duration);
  d.Field("RateOverTime", RateOverTime);
  d.Field("RateOverDistance", RateOverDistance);
  d.Field("BurstTimes", BurstTimes);
  d.Field("BurstCounts", BurstCounts);
  d.Field("MaxParticles", MaxParticles);
  d.Field("Lifetime", Lifetime);
  d.Field("StartSpeed", StartSpeed);
  d.Field("StartSize", StartSize);
  d.Field("SpinSpeed", SpinSpeed);
  d.Field("SizeOverLife", SizeOverLife);
  d.Field("StartColor", StartColor);
  d.Field("MidColor", MidColor);
  d.Field("EndColor", EndColor);
  d.Field("Gravity", Gravity);
  d.Field("Drag", Drag);
  d.Field("Shape", Shape);
  d.Field("ShapeRadius", ShapeRadius);
  d.Field("ConeAngle", ConeAngle);
  d.Field("SimulationSpace", SimulationSpace);
  d.Field("Blend", Blend);
  d.Field("Seed", Seed);
  d.Op("Play", this, &ParticleSystem::Play);
  d.Op("Stop", this, &ParticleSystem::Stop);
  d.Op("Clear", this, &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
  // The generator must be set before Play, because prewarming already draws random numbers. A
  // non-zero Seed gives the same sequence each time.
  if (Seed != 0) {
    rng_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(Seed)) * 0x2545F4914F6CDD1Dull + 1;
  } else {
    nextSeed = nextSeed * 6364136223846793005ull + 1442695040888963407ull;
    rng_ = nextSeed;
  }
  if (PlayOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  Enabled().Add(this);
  // Forgets the last pose, so movement while disabled neither counts towards RateOverDistance nor
  // smears new particles along the way.
  havePose_ = false;
}

void ParticleSystem::OnDisable() { Enabled().Remove(this); }
ParticleSystem::~ParticleSystem() { Enabled().Remove(this); }

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() { return Enabled().items(); }

void ParticleSystem::Play() {
  // Calling this while playing changes nothing; after a Stop it restarts the clock but keeps
  // particles still alive.
  if (playing_) return;
  playing_ = true;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  havePose_ = false;
  if (Prewarm && Looping && Duration > 0.0f) {
    // Runs a whole cycle at once, in steps as short as a frame, so it looks long lit.
    const float step = 1.0f / 30.0f;
    // A Duration of 5 takes about 150 steps.
    for (float t = 0.0f; t < Duration; t += step) Advance(step);
  }
}

// Only emission ends; live particles go on until their life is over.
void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() {
  particles_.clear();
  ForgetTakenSteps();
}

float ParticleSystem::Random01() {
  // xorshift64*: small, fast and the same on every machine.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The top 24 bits divided by 2^24 fit a float exactly, so the result can be 0 but never 1.
  return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / 16777216.0f;
}

void ParticleSystem::LateUpdate() { Advance(Time::deltaTime()); }

void ParticleSystem::Advance(float dt) {
  if (Engine::Headless())
    AdvanceClock(dt);
  else
    Simulate(dt);
}

void ParticleSystem::AdvanceClock(float dt) {
  if (dt <= 0.0f || !playing_) return;
  cycleTime_ += dt;
  if (Duration > 0.0f && cycleTime_ >= Duration) {
    if (Looping)
      cycleTime_ = std::fmod(cycleTime_, Duration);
    else
      playing_ = false;
  }
}

void ParticleSystem::Emit(int count, const glm::mat4& from, const glm::mat4& to, float dt) {
  // Once MaxParticles is reached, the rest of the count is dropped, not saved for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < MaxParticles; ++i) {
    // Spread over the frame: each particle starts at its own moment along the path.
    float f = count > 1 ? (static_cast<float>(i) + Random01()) / static_cast<float>(count) : Random01();
    glm::vec3 dir(0.0f, 0.0f, 1.0f);
    glm::vec3 offset(0.0f);
    float u = Random01() * 2.0f - 1.0f, a = Random01() * glm::two_pi<float>();
    glm::vec3 sphere(std::sqrt(1.0f - u * u) * std::cos(a), std::sqrt(1.0f - u * u) * std::sin(a), u);
    if (Shape == "Sphere") {
      dir = sphere;
      // The cube root spreads the starting points evenly through the ball; without it they would
      // crowd at the centre.
      offset = sphere * ShapeRadius * std::cbrt(Random01());
    } else if (Shape == "Cone") {
      float cosMax = std::cos(glm::radians(std::clamp(ConeAngle, 0.0f, 180.0f)));
      // Choosing z evenly between cosMax and 1 spreads directions evenly over the cone's cap.
      // ConeAngle is measured from the axis, so 90 covers a half sphere.
      float z = 1.0f - Random01() * (1.0f - cosMax), r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      float b = Random01() * glm::two_pi<float>();
      dir = glm::vec3(r * std::cos(b), r * std::sin(b), z);
      // The square root spreads points evenly over the disc. Using the same angle b as the
      // direction makes particles lean away from the axis.
      float disc = ShapeRadius * std::sqrt(Random01());
      offset = glm::vec3(std::cos(b) * disc, std::sin(b) * disc, 0.0f);
    }
    Particle p;
    p.position = offset;
    p.velocity = dir * Range(StartSpeed);
    // The floor keeps the division by life in Collect away from zero.
    p.life = std::max(Range(Lifetime), 1e-3f);
    // A particle born a quarter of the way into a 0.04 s frame is already 0.03 s old at its end.
    p.age = (1.0f - f) * dt;
    p.size = Range(StartSize);
    p.spin = glm::radians(Range(SpinSpeed));
    p.angle = Random01() * glm::two_pi<float>();
    if (worldSpace()) {
      glm::mat4 pose = from + (to - from) * f;  // close enough for the short step of a frame
      p.position = glm::vec3(pose * glm::vec4(p.position, 1.0f));
      p.velocity = glm::mat3(to) * p.velocity;
    }
    p.position += p.velocity * p.age;
    // The steps recorded so far, this frame's included, are from before its birth, so CatchUp must
    // not apply them.
    p.moved = stepsTaken();
    particles_.push_back(p);
  }
}

const glm::mat4& ParticleSystem::Pose() const {
  // The stamp grows whenever the transform or one above it moves: a resting emitter
  // keeps its matrix.
  std::uint64_t stamp = transform().changeStamp();
  if (!havePoseStamp_ || stamp != poseStamp_) {
    pose_ = PoseMatrix(transform());
    poseStamp_ = stamp;
    havePoseStamp_ = true;
  }
  return pose_;
}

void ParticleSystem::Simulate(float dt) {
  // Stopped and empty, nothing changes: the last pose counts only while emitting, and
  // Play starts afresh.
  if (dt <= 0.0f || (!playing_ && particles_.empty())) return;
  const glm::mat4 pose = Pose();
  // With no earlier pose the emitter counts as having stood still for this step.
  glm::mat4 from = havePose_ ? lastPose_ : pose;

  // Age what lives and drop what has lived out; the step's motion is kept for later.
  if (!particles_.empty()) {
    glm::vec3 gravity(0.0f, -9.81f * Gravity, 0.0f);
    // In local space, world-down is turned into the emitter's own axes; for a pure rotation the
    // transpose is the inverse.
    if (!worldSpace()) gravity = glm::transpose(glm::mat3(pose)) * gravity;
    // A Drag of 2 over 0.1 s keeps 0.8 of the velocity. The floor makes strong drag stop a
    // particle rather than reverse it.
    float keep = std::max(0.0f, 1.0f - Drag * dt);
    steps_.push_back({dt, gravity, keep});
    // Packs the survivors forward without changing their order, which ForgetTakenSteps relies on.
    auto out = particles_.begin();
    for (auto p = particles_.begin(); p != particles_.end(); ++p) {
      p->age += dt;
      if (p->age >= p->life) continue;
      if (out != p) *out = *p;
      ++out;
    }
    particles_.erase(out, particles_.end());
    ForgetTakenSteps();
  }

  if (playing_) {
    float start = cycleTime_, end = cycleTime_ + dt;
    int count = 0;
    emitDebt_ += std::max(RateOverTime, 0.0f) * dt;
    if (RateOverDistance > 0.0f && havePose_) emitDebt_ += RateOverDistance * glm::length(glm::vec3(pose[3] - from[3]));
    count += static_cast<int>(emitDebt_);
    // The fraction carries over: 10 a second over 0.25 s is 2.5, so 2 are emitted now and 0.5
    // waits.
    emitDebt_ -= static_cast<float>(static_cast<int>(emitDebt_));
    // A looping frame that crosses the cycle's end also covers the next cycle's start.
    float wrapped = Looping && Duration > 0.0f && end > Duration ? end - Duration : 0.0f;
    for (std::size_t i = 0; i < BurstTimes.size() && i < BurstCounts.size(); ++i) {
      float t = BurstTimes[i];
      if ((t >= start && t < end) || (t >= 0.0f && t < wrapped)) count += std::max(BurstCounts[i], 0);
    }
    Emit(count, from, pose, dt);
    // Comes after the burst test, which needs the clock as it was at the frame's start.
    AdvanceClock(dt);
  }
  lastPose_ = pose;
  havePose_ = true;
}

glm::vec4 ParticleSystem::ColorAt(float t) const {
  glm::vec4 a = ToGlm(StartColor), m = ToGlm(MidColor), b = ToGlm(EndColor);
  return t < 0.5f ? glm::mix(a, m, t * 2.0f) : glm::mix(m, b, t * 2.0f - 1.0f);
}

float ParticleSystem::SizeAt(float t) const {
  if (SizeOverLife.empty()) return 1.0f;
  if (SizeOverLife.size() == 1) return SizeOverLife[0];
  float x = t * static_cast<float>(SizeOverLife.size() - 1);
  // The cap keeps i + 1 in range at t = 1. With three entries, t = 0.75 gives x = 1.5, halfway
  // between entries 1 and 2.
  auto i = std::min(static_cast<std::size_t>(x), SizeOverLife.size() - 2);
  return glm::mix(SizeOverLife[i], SizeOverLife[i + 1], x - static_cast<float>(i));
}

void ParticleSystem::CatchUp() const {
  const std::uint64_t now = stepsTaken();
  for (Particle& p : particles_) {
    for (std::uint64_t s = p.moved; s < now; ++s) {
      const Step& step = steps_[s - firstStep_];
      // Velocity is updated before position, using the gravity and drag recorded for that step
      // rather than the present ones.
      p.velocity = (p.velocity + step.gravity * step.dt) * step.keep;
      p.position += p.velocity * step.dt;
      p.angle += p.spin * step.dt;
    }
    p.moved = now;
  }
  // Every particle is now up to date, so the list can go; firstStep_ must move with it, as it is
  // the number of the step at index 0.
  steps_.clear();
  firstStep_ = now;
}

void ParticleSystem::ForgetTakenSteps() {
  // Every live particle has taken the steps before the first one's; those go once they
  // are half the list, so the list stays as long as a particle's life at most.
  std::uint64_t taken = particles_.empty() ? stepsTaken() : particles_.front().moved;
  std::size_t drop = static_cast<std::size_t>(taken - firstStep_);
  if (drop == steps_.size()) {
    steps_.clear();
  } else if (drop >= 32 && drop * 2 >= steps_.size()) {
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
  } else {
    return;
  }
  firstStep_ = taken;
}

void ParticleSystem::Collect(std::vector<ParticleInstance>& out) const {
  // Must come first, since positions and angles are behind until the recorded steps are applied.
  // Results are appended to `out`, which isn't cleared.
  CatchUp();
  const glm::mat4 pose = worldSpace() ? glm::mat4(1.0f) : Pose();
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    out.push_back({glm::vec3(pose * glm::vec4(p.position, 1.0f)), p.size * SizeAt(t), PackColor(ColorAt(t)), p.angle});
  }
}

}  // namespace engine
