#pragma once
// The enemy pilot. It flies its jet's flight model in auto-pilot and steers only by
// moving the target point; it fires through the jet's weapon controller. Four states:
// back to the battle centre (Idle), search while flying on (Patrol), chase and shoot
// (Attacking), break away to a random side (TurnPosition). Decisions run in frame
// updates; every random choice comes from the engine's seeded generator.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class BattleCenter;
class FlightSystem;

enum class AIState : int { Idle = 0, Patrol = 1, Attacking = 2, TurnPosition = 3 };
const char* AIStateName(AIState s);

class AIController : public engine::Component {
  VORNAL_COMPONENT(AIController)
 public:
  std::vector<std::string> TargetTag;
  engine::Ref<engine::GameObject> Target;
  float TimeToLock = 0.0f;         // no lock until this long after coming alive
  float AttackDirection = 0.5f;    // cosine of the cone in front that counts as "in front"
  float DistanceLock = 3.40282347e38f;
  float DistanceAttack = 300.0f;   // beyond it the pilot boosts; inside a third it breaks away
  engine::Vector3 BattlePosition;
  engine::Ref<BattleCenter> CenterOfBattle;
  float FlyDistance = 1000.0f;     // radius around the centre before the pilot turns back
  AIState AIstate = AIState::Patrol;
  int WeaponSelected = 0;
  int AttackRate = 80;             // a shot when a draw in [0, 100) is at most this

 private:
  float timestatetemp = 0.0f;      // when the current state began
  float timetolockcount = 0.0f;
  engine::Ref<FlightSystem> flight;
  bool attacking = false;          // has faced a target in range since the last break-away
  engine::Vector3 directionTurn;
  float dot = 0.0f;

 public:
  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  // An AIstate text that names no state, for the content check; empty when fine.
  const std::string& badState() const { return badState_; }
  bool isAttacking() const { return attacking; }
  engine::Vector3 turnDirection() const { return directionTurn; }
  float stateTime() const { return timestatetemp; }

 private:
  void Patrol();
  void Attacking();
  void TurnPositionStep();
  bool shootTarget(engine::Vector3 targetPos);
  void turnPosition();
  void gotoCenter();
  float DistanceFromCenter() const;
  int LauncherCount() const;
  void Fire();
  std::string badState_;  // an unknown AIstate text, told by the content check
};

}  // namespace game
