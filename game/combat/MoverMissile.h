#pragma once
// Flies a guided missile: each frame it turns towards its target and drops it once
// the target leaves its cone; a seeker finds a target of its own after a while. Each
// step it flies along its nose with a random wobble. In its last half second it sets
// off its damage dealer.
#include "game/combat/WeaponBase.h"

namespace game {

class MoverMissile : public WeaponBase {
  VORNAL_COMPONENT(MoverMissile)
 public:
  float Damping = 3.0f;  // share of the remaining turn per second
  float Speed = 80.0f;   // per physics step: the velocity is forward * Speed * step length
  float SpeedMax = 80.0f;
  float SpeedMult = 1.0f;
  engine::Vector3 Noise{20.0f, 20.0f, 20.0f};  // bound of the wobble per world axis, units per second
  float TargetLockDirection = 0.5f;            // cosine of the cone's half-angle
  int DistanceLock = 70;
  int DurationLock = 40;  // frames before a seeker's own search starts
  bool Seeker = false;
  float LifeTime = 5.0f;
  bool locked = false;
  int timetorock = 0;
  float timeCount = 0.0f;

  static constexpr float kEndOfLife = 0.5f;  // seconds before LifeTime when it goes off

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Content check: a missile flies by its rigid body.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  void Home();
  void Search();
};

}  // namespace game
