/*
 * Turns a gun towards a target and fires while it is roughly aligned. Each frame Update either
 * tracks the target it holds or, when that is gone, picks another. PickTarget sets the target,
 * weapon index and pick time together; Track drops the target once that time is too old, which
 * makes the next frame choose afresh.
 */
#include "game/ai/AILook.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/TargetSearch.h"
#include "game/combat/WeaponController.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {
// About 26 degrees either side of straight ahead.
constexpr float kFireCosine = 0.9f;
constexpr float kRepickSeconds = 3.0f;
}  // namespace

void AILook::Describe(engine::Describer& d) {
  d.Field("TargetTag", TargetTag);
  d.Field("indexWeapon", indexWeapon);
  d.Field("target", target);
  d.Field("timeAIattack", timeAIattack);
}

void AILook::Start() { weapon = GetComponent<WeaponController>(); }

void AILook::Update() {
  if (!ai::Gone(target))
    Track(engine::Time::deltaTime());
  else
    PickTarget();
}

void AILook::Track(float dt) {
  engine::Transform& t = transform();
  const Vector3 to = target->transform().position() - t.position();
  // The blend is a share of the remaining turn, 6 percent for a frame of 0.02 seconds, so the gun
  // slows as it lines up.
  t.SetRotation(Quaternion::Lerp(t.rotation(), Quaternion::LookRotation(to), dt * 3.0f));
  if (Vector3::Dot(t.forward(), to.normalized()) > kFireCosine && weapon) weapon->LaunchWeapon(indexWeapon);
  // Must stay last, since the lines above use target.
  if (engine::Time::time() > timeAIattack + kRepickSeconds) target = nullptr;
}

// The nearest object of the last tag that has any; the gun neither turns nor fires
// in the frame it picks.
void AILook::PickTarget() {
  const Vector3 self = transform().position();
  ai::VisitTagged(TargetTag, [&](engine::GameObject& o, float& nearest) {
    const float d = Vector3::Distance(o.transform().position(), self);
    if (d >= nearest) return;
    target = &o;
    if (weapon) indexWeapon = engine::Random::Range(0, static_cast<int>(weapon->WeaponLists.size()));
    timeAIattack = static_cast<float>(engine::Time::time());
    nearest = d;
  });
}


}  // namespace game
