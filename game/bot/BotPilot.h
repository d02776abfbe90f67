#pragma once
// A computer player for the player's jet: it picks a target, leads it and fires, and
// keeps clear of the ground and the arena's walls. It touches nothing a player could
// not: it moves the virtual stick ("Mouse X", "Mouse Y") and presses "Fire1" (fire)
// and "Fire2" (next weapon); what it looks at is what the screen and HUD show.
// `--bot` puts one in every run; a title screen can place one for its attract mode.
#include <string>

#include "engine/core/Object.h"

namespace game {

class WeaponController;

class BotPilot : public engine::Component {
  VORNAL_COMPONENT(BotPilot)
 public:
  float SafeHeight = 90.0f;   // clearance kept below the jet
  float LookAhead = 3.0f;     // seconds of flight checked for ground and walls
  float ArenaRadius = 2250.0f;  // beyond this distance from the centre the bot turns back
  float Ceiling = 1900.0f;
  float GunRange = 750.0f;
  float MissileMin = 220.0f;  // closer than this the gun is quicker than a lock
  float StickGain = 2.6f;
  float Damping = 0.35f;    // of the stick, against the measured turn rates
  float HoldGain = 1.0f;
  float FineGain = 3.0f;   // of the stick when the aim is near the nose
  float FineAngle = 0.25f;  // radians off the nose where fine aiming starts

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::GameObject* FindJet() const;
  engine::GameObject* PickTarget(engine::GameObject& jet, const std::vector<std::string>& tags);
  engine::Vector3 LeadPoint(engine::GameObject& jet, engine::GameObject& target) const;
  // Where to fly for the chosen target: at it, or round about for a better attack.
  engine::Vector3 Approach(const engine::Vector3& position, const engine::Vector3& forward, const engine::Vector3& lead,
                           engine::Vector3 direction, float distance, bool fire);
  // Stands on the ground (or a building), so it is dived on rather than chased.
  bool OnGround(engine::GameObject& aim, engine::GameObject& jet, const std::vector<std::string>& tags) const;
  // A direction away from ground or wall ahead, or zero when the way is clear.
  engine::Vector3 Escape(engine::GameObject& jet, const engine::Vector3& velocity) const;
  void Steer(engine::GameObject& jet, const engine::Vector3& direction);
  void ChooseWeapon(WeaponController& weapons, engine::GameObject& target, float distance);
  void Release();

  engine::Ref<engine::GameObject> target;
  engine::Vector3 targetLast;
  engine::Vector3 targetVelocity;
  engine::Vector3 jetLast;
  engine::Quaternion lastRotation;
  bool haveLast = false;
  bool groundAttack = false;
  engine::Ref<engine::GameObject> groundChecked;  // the target last looked at for standing on the ground
  bool targetOnGround = false;
  float pitchHold = 0.0f, bankHold = 0.0f;
  bool switchHeld = false;
  float switchWait = 0.0f;  // seconds before the next weapon change
};

}  // namespace game
