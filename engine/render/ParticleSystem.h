#pragma once
// Billboard particles: fire, smoke, sparks, explosions and missile trails. Simulated
// in LateUpdate on the game clock (they freeze while the game is paused). Births, ages
// and deaths are worked out every frame; the motion only when something collects the
// particles to draw them, so a run with nothing drawn does not move them at all.
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystem : public Component {
  VORNAL_COMPONENT(ParticleSystem)
 public:
  bool PlayOnAwake = true;
  bool Looping = true;
  bool Prewarm = false;             // a looping system starts as if it had run a whole cycle
  float Duration = 5.0f;            // one emission cycle; without looping, emission ends after it
  float RateOverTime = 10.0f;       // particles a second; 0 lets the live ones fade out
  float RateOverDistance = 0.0f;    // particles a unit moved: trails
  std::vector<float> BurstTimes;    // seconds into each cycle
  std::vector<int> BurstCounts;     // particles at the burst time of the same index
  int MaxParticles = 1000;
  Vector2 Lifetime{1.5f, 2.5f};     // seconds, from min to max at random
  Vector2 StartSpeed{2.0f, 4.0f};
  Vector2 StartSize{1.0f, 1.5f};
  Vector2 SpinSpeed{-30.0f, 30.0f}; // degrees a second
  std::vector<float> SizeOverLife;  // size factors spread evenly over the life; empty keeps the size
  engine::Color StartColor{1, 1, 1, 1};
  engine::Color MidColor{1, 1, 1, 1};
  engine::Color EndColor{1, 1, 1, 0};
  float Gravity = 0.0f;             // times 9.81 down; below 0 the particles rise
  float Drag = 0.0f;                // share of the speed lost a second
  std::string Shape = "Sphere";     // "Sphere", "Cone" (around forward) or "Point"
  float ShapeRadius = 0.0f;         // particles start this far from the centre at most
  float ConeAngle = 25.0f;          // degrees
  std::string SimulationSpace = "Local";  // "Local" (move with the object) or "World"
  std::string Blend = "Alpha";      // "Alpha" (smoke) or "Additive" (fire, flashes)
  int Seed = 0;                     // 0: a seed of its own, the same in every run

  void Describe(Describer& d) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  ~ParticleSystem() override;

  // Starts emitting; a system that is already playing carries on unchanged.
  void Play();
  // Ends emission; live particles fade out over their lifetime.
  void Stop();
  // Removes every live particle.
  void Clear();
  bool isPlaying() const { return playing_ || !particles_.empty(); }
  bool isEmitting() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void SetEmissionRate(float rate) { RateOverTime = rate; }

  // Advances the simulation (LateUpdate calls it with the frame time).
  void Simulate(float dt);
  // The live particles in world space, for the renderer; moves them up to date first.
  void Collect(std::vector<ParticleInstance>& out) const;
  bool additive() const { return Blend == "Additive"; }

  // Those enabled on active objects, in the order they were enabled.
  static const std::vector<ParticleSystem*>& enabledSystems();

 private:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float life;
    float size;
    float spin;
    float angle;
    std::uint64_t moved;  // the steps up to which position, velocity and angle are
  };
  // One frame's motion, kept until every particle alive then has been moved through it.
  struct Step {
    float dt;
    glm::vec3 gravity;
    float keep;
  };
  // Simulate, or in a headless run, which draws none, only the emission clock the game reads.
  void Advance(float dt);
  void AdvanceClock(float dt);
  float Random01();
  float Range(const Vector2& r) { return r.x + (r.y - r.x) * Random01(); }
  void Emit(int count, const glm::mat4& from, const glm::mat4& to, float dt);
  glm::vec4 ColorAt(float t) const;
  float SizeAt(float t) const;
  bool worldSpace() const { return SimulationSpace == "World"; }
  const glm::mat4& Pose() const;
  std::uint64_t stepsTaken() const { return firstStep_ + steps_.size(); }
  // Moves every live particle through the steps it has not taken yet.
  void CatchUp() const;
  void ForgetTakenSteps();

  // In birth order, so the first one is the furthest behind.
  mutable std::vector<Particle> particles_;
  mutable std::vector<Step> steps_;     // steps_[i] is step firstStep_ + i
  mutable std::uint64_t firstStep_ = 0;
  mutable glm::mat4 pose_{1.0f};        // the transform's pose as of poseStamp_
  mutable std::uint64_t poseStamp_ = 0;
  mutable bool havePoseStamp_ = false;
  bool playing_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  glm::mat4 lastPose_{1.0f};
  bool havePose_ = false;
  std::uint64_t rng_ = 0;
};

}  // namespace engine
