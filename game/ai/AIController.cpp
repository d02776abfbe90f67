/*
 * Steers an enemy jet by moving the flight model's PositionTarget. Update refreshes the battle
 * centre, applies the floor and then runs the step of the current state. Each change of state also
 * resets timestatetemp, from which Attacking and TurnPosition measure their timeouts. Patrol and
 * Attacking both shoot through shootTarget, which may itself switch to TurnPosition. The steps use
 * flight unchecked and rely on Update returning early without it.
 */
#include "game/ai/AIController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/BattleCenter.h"
#include "game/ai/TargetSearch.h"
#include "game/combat/WeaponController.h"
#include "game/flight/FlightSystem.h"

namespace game {

using engine::Vector3;

namespace {
// Indexed by the value of AIState, so the order must match the enum.
constexpr const char* kStateNames[] = {"Idle", "Patrol", "Attacking", "TurnPosition"};
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

const char* AIStateName(AIState s) { return kStateNames[static_cast<int>(s)]; }

void AIController::Describe(engine::Describer& d) {
  d.Field("TargetTag", TargetTag);
  d.Field("Target", Target);
  d.Field("TimeToLock", TimeToLock);
  d.Field("AttackDirection", AttackDirection);
  d.Field("DistanceLock", DistanceLock);
  d.Field("DistanceAttack", DistanceAttack);
  d.Field("BattlePosition", BattlePosition);
  d.Field("CenterOfBattle", CenterOfBattle);
  d.Field("FlyDistance", FlyDistance);
  // Written and read as the state's name.
  std::string state = badState_.empty() ? AIStateName(AIstate) : badState_;
  // Field may replace the text, and the loop below turns it back into a state; a text left as it
  // was, such as "Patrol", simply finds its own state again.
  d.Field("AIstate", state);
  badState_.clear();
  bool known = false;
  for (int i = 0; i < 4; ++i)
    if (state == kStateNames[i]) {
      AIstate = static_cast<AIState>(i);
      known = true;
    }
  // An unknown text leaves AIstate unchanged and is kept, so the next Describe passes on the same
  // text rather than a valid name.
  if (!known) badState_ = state;
  d.Field("WeaponSelected", WeaponSelected);
  d.Field("AttackRate", AttackRate);
  d.Field("timestatetemp", timestatetemp);
  d.Field("timetolockcount", timetolockcount);
  d.Field("attacking", attacking);
  d.Field("directionTurn", directionTurn);
  d.Field("dot", dot);
}

void AIController::Start() {
  timetolockcount = Now();
  flight = GetComponent<FlightSystem>();
  if (flight) flight->AutoPilot = true;
  timestatetemp = 0.0f;
  if (!CenterOfBattle) CenterOfBattle = engine::FindObjectOfType<BattleCenter>();
}

void AIController::Update() {
  if (!flight) return;
  if (CenterOfBattle) {
    BattlePosition = CenterOfBattle->transform().position();
    // Runs before the state's step, so Attacking can still aim lower in the same frame when its
    // target flies below the centre.
    if (CenterOfBattle->FixedFloor && flight->PositionTarget.y < BattlePosition.y)
      flight->PositionTarget.y = BattlePosition.y;
  }
  switch (AIstate) {
    case AIState::Idle:
      // gotoCenter has put the target point on the centre, so patrol resumes once the jet is back
      // within FlyDistance of it, not when it arrives there.
      if (Vector3::Distance(transform().position(), flight->PositionTarget) <= FlyDistance) {
        AIstate = AIState::Patrol;
        timestatetemp = Now();
      }
      break;
    case AIState::Patrol: Patrol(); break;
    case AIState::Attacking: Attacking(); break;
    case AIState::TurnPosition: TurnPositionStep(); break;
  }
}

// The target point stays where it is: the jet flies on, or circles it, while searching.
void AIController::Patrol() {
  const Vector3 self = transform().position();
  ai::VisitTagged(TargetTag, [&](engine::GameObject& o, float& nearest) {
    const Vector3 pos = o.transform().position();
    const float d = Vector3::Distance(pos, self);
    // Once Target is set, no later object can replace it, even a nearer one. The draw comes last,
    // so only objects that pass the other tests use up a random number; 81 to 99 succeed, a 19 in
    // 100 chance per object and frame.
    if (Now() > timetolockcount + TimeToLock && d < DistanceLock && d < nearest && !Target &&
        engine::Random::Range(0, 100) >= 81) {
      Target = &o;
      flight->FollowTarget = true;
      AIstate = AIState::Attacking;
      timestatetemp = Now();
      WeaponSelected = engine::Random::Range(0, LauncherCount());
      nearest = d;
    }
    // Runs for each visited object, locked or not, so a patrolling jet also fires at what it
    // passes. At close range it may replace the Attacking state just set with TurnPosition.
    shootTarget(pos);
  });
}

void AIController::Attacking() {
  if (ai::Gone(Target)) {
    AIstate = AIState::Patrol;
    timestatetemp = Now();
  } else {
    flight->PositionTarget = Target->transform().position();
    // In range but not in front for too long: break off and come round again.
    if (!shootTarget(flight->PositionTarget) && Now() > timestatetemp + (attacking ? 5.0f : 7.0f)) turnPosition();
  }
  // Checked last, so straying too far overrides whatever state was chosen above.
  if (DistanceFromCenter() > FlyDistance) gotoCenter();
}

// Per frame, not per second: the point runs ahead, off to the chosen side and
// climbing, and the flight model's smoothing turns the jet after it.
void AIController::TurnPositionStep() {
  if (Now() > timestatetemp + 7.0f) {
    timestatetemp = Now();
    AIstate = AIState::Attacking;
  }
  if (DistanceFromCenter() > FlyDistance) gotoCenter();
  const float h = flight->PositionTarget.y;
  const Vector3 f = transform().forward();
  const float s = flight->Speed;
  // With a forward x of 0.6, a turn x of 1 and a speed of 50, the point moves 80 along x in one
  // frame and rises by 25.
  flight->PositionTarget.x += (f.x + directionTurn.x) * s;
  flight->PositionTarget.z += (f.z + directionTurn.z) * s;
  flight->PositionTarget.y = h + s * 0.5f;
}

// Returns false only for a target in range but outside the cone. One out of range gives true, so
// the timeout in Attacking does not break off a long chase.
bool AIController::shootTarget(Vector3 targetPos) {
  const Vector3 self = transform().position();
  dot = Vector3::Dot((targetPos - self).normalized(), transform().forward());
  const float d = Vector3::Distance(targetPos, self);
  if (d > DistanceAttack) {
    flight->SpeedUp();
    return true;
  }
  // The default 0.5 is the cosine of 60 degrees, so a target up to 60 degrees off the nose counts
  // as in front.
  if (dot < AttackDirection) {
    WeaponSelected = engine::Random::Range(0, LauncherCount());
    return false;
  }
  attacking = true;
  // Because the comparison includes AttackRate, 80 lets the draws 0 to 80 fire, which is 81 in
  // 100, and 0 still fires once in 100.
  if (engine::Random::Range(0, 100) <= AttackRate) Fire();
  if (d < DistanceAttack / 3.0f) turnPosition();
  return true;
}

// The upper bound is excluded, so each part is -1, 0 or 1. If x and z are both 0, the jet climbs
// straight ahead.
void AIController::turnPosition() {
  const float a = static_cast<float>(engine::Random::Range(-1, 2));
  const float b = static_cast<float>(engine::Random::Range(-1, 2));
  const float c = static_cast<float>(engine::Random::Range(-1, 2));
  directionTurn = {a, b, c};
  AIstate = AIState::TurnPosition;
  timestatetemp = Now();
  attacking = false;
}

void AIController::gotoCenter() {
  flight->PositionTarget = BattlePosition;
  // Patrol locks only while Target is empty, so it must be cleared here for the pilot to find a
  // new one.
  Target = nullptr;
  timestatetemp = Now();
  AIstate = AIState::Idle;
}

float AIController::DistanceFromCenter() const { return Vector3::Distance(BattlePosition, transform().position()); }

int AIController::LauncherCount() const {
  return flight->WeaponControl ? static_cast<int>(flight->WeaponControl->WeaponLists.size()) : 0;
}

void AIController::Fire() {
  if (flight->WeaponControl) flight->WeaponControl->LaunchWeapon(WeaponSelected);
}

}  // namespace game
