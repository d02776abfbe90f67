#include "game/bot/BotPilot.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/SettingsStore.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "game/core/ControlSettings.h"
#include "game/core/Keys.h"
#include "game/core/Tags.h"
#include "game/level/LevelManager.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBulletSpeed = 650.0f;  // the player's rounds, near enough for a lead

bool Tagged(const engine::GameObject& g, const std::vector<std::string>& tags) {
  for (auto& t : tags)
    if (g.CompareTag(t)) return true;
  return false;
}

// What the stick must not fly into: anything solid that is not a target or a shot.
bool Obstacle(const engine::GameObject& hit, const engine::GameObject& jet, const std::vector<std::string>& tags) {
  if (&hit == &jet || hit.transform().IsChildOf(jet.transform())) return false;
  if (Tagged(hit, tags)) return false;
  return !hit.CompareTag(Tags::Bullet) && !hit.CompareTag("EnemyBullet") && !hit.CompareTag(Tags::Particle);
}

// Local angular rate of a turn from `from` to `to` over dt, radians per second.
Vector3 TurnRate(const Quaternion& from, const Quaternion& to, float dt) {
  Quaternion d = from.inverse() * to;
  float s = d.w < 0.0f ? -2.0f : 2.0f;
  return Vector3(d.x, d.y, d.z) * (s / dt);
}

// The bot's hand, applied right after the frame's input is sampled: a press made there
// is new to every reader of the frame, as a player's press is.
struct Hand : engine::System {
  float x = 0.0f, y = 0.0f;
  bool fire = false, next = false;
  int users = 0;
  void PollInput() override {
    engine::Input::ScriptAxis("Mouse X", x);
    engine::Input::ScriptAxis("Mouse Y", y);
    engine::Input::ScriptButton("Fire1", fire);
    engine::Input::ScriptButton("Fire2", next);
  }
};

Hand& TheHand() {
  static Hand hand;
  return hand;
}

}  // namespace

void BotPilot::Describe(engine::Describer& d) {
  d.Field("SafeHeight", SafeHeight);
  d.Field("LookAhead", LookAhead);
  d.Field("ArenaRadius", ArenaRadius);
  d.Field("Ceiling", Ceiling);
  d.Field("GunRange", GunRange);
  d.Field("MissileMin", MissileMin);
  d.Field("StickGain", StickGain);
  d.Field("Damping", Damping);
}

// A first run has never stored the stick's strength and reads it as a dead stick; the
// main menu stores the usual one then, and so does the bot, before the jet reads it.
void BotPilot::OnDestroy() {
  if (--TheHand().users == 0) engine::Engine::RemoveSystem(&TheHand());
}

void BotPilot::Awake() {
  if (TheHand().users++ == 0) engine::Engine::AddSystem(&TheHand());
  if (!ControlSettings::HasSensitivity()) engine::SettingsStore::Get().SetFloat(Keys::Slider, 1.0f);
}

void BotPilot::OnDisable() { Release(); }

void BotPilot::Release() {
  Hand& hand = TheHand();
  hand.x = hand.y = 0.0f;
  hand.fire = hand.next = false;
  haveLast = false;
}

engine::GameObject* BotPilot::FindJet() const {
  if (LevelManager::_instance && LevelManager::_instance->Player && LevelManager::_instance->Player->activeInHierarchy())
    return LevelManager::_instance->Player.get();
  return engine::World::Get().FindWithTag(Tags::Player);
}

void BotPilot::Update() {
  engine::GameObject* jet = FindJet();
  float dt = engine::Time::deltaTime();
  if (!jet || dt <= 0.0f) {
    if (haveLast) Release();
    return;
  }
  auto* weapons = jet->GetComponent<WeaponController>();
  static const std::vector<std::string> noTags;
  const std::vector<std::string>& tags = weapons ? weapons->TargetTag : noTags;

  Vector3 position = jet->transform().position();
  Vector3 forward = jet->transform().forward();
  Vector3 velocity = haveLast ? (position - jetLast) / dt : forward * 100.0f;
  engine::GameObject* aim = PickTarget(*jet, tags);

  Vector3 direction = forward;
  bool fire = false;
  groundAttack = false;
  if (aim) {
    Vector3 lead = LeadPoint(*jet, *aim);
    direction = (lead - position).normalized();
    float distance = Vector3::Distance(aim->transform().position(), position);
    // Whether it stands on the ground is seen once per target: what stands there stays.
    if (aim != groundChecked.get()) {
      groundChecked = engine::Ref<engine::GameObject>(aim);
      targetOnGround = OnGround(*aim, *jet, tags);
    }
    groundAttack = targetOnGround;
    if (weapons) ChooseWeapon(*weapons, *aim, distance);
    WeaponLauncher* current = weapons ? weapons->GetCurrentWeapon() : nullptr;
    if (current && current->Seeker) {
      fire = current->lockTarget() != nullptr;
    } else if (current) {
      float off = Vector3::Angle(forward, direction) * kPi / 180.0f;
      fire = distance < GunRange && distance * std::sin(off) < 6.0f + distance * 0.02f;
    }
    direction = Approach(position, forward, lead, direction, distance, fire);
  }
  Vector3 away = Escape(*jet, velocity);
  if (away.sqrMagnitude() > 0.0f) direction = away;
  if (engine::Time::frameCount() % 30 == 0)
    engine::Log::Debugf("bot: at {:.0f} {:.0f} {:.0f}, target {}, fire {}, escape {}", position.x, position.y, position.z,
                        aim ? aim->name() : "-", fire, away.sqrMagnitude() > 0.0f);
  Steer(*jet, direction);
  TheHand().fire = fire;

  jetLast = position;
  lastRotation = jet->transform().rotation();
  haveLast = true;
}

Vector3 BotPilot::Approach(const Vector3& position, const Vector3& forward, const Vector3& lead, Vector3 direction,
                           float distance, bool fire) {
  Vector3 flatTo(lead.x - position.x, 0.0f, lead.z - position.z);
  float drop = position.y - lead.y;
  if (groundAttack) {
    // A ground target is set up from a height: run in above it, then dive; too steep a
    // dive cannot be held, so run out first and come back at a shallower slope.
    if (flatTo.magnitude() > 850.0f && drop < 260.0f) return (flatTo.normalized() * 3.0f + Vector3::up()).normalized();
    if (drop > 1.0f && drop > flatTo.magnitude() * 0.8f) return (-flatTo.normalized() * 2.0f - Vector3::up()).normalized();
    return direction;
  }
  return direction;
}

engine::GameObject* BotPilot::PickTarget(engine::GameObject& jet, const std::vector<std::string>& tags) {
  Vector3 position = jet.transform().position();
  Vector3 forward = jet.transform().forward();
  auto score = [&](engine::GameObject& g) {
    Vector3 to = g.transform().position() - position;
    float distance = to.magnitude();
    float facing = distance > 0.0f ? Vector3::Dot(forward, to / distance) : 1.0f;
    return distance * (1.6f - 0.6f * facing);
  };
  engine::GameObject* best = nullptr;
  float bestScore = 0.0f;
  for (auto& tag : tags)
    for (engine::GameObject* g : engine::FindGameObjectsWithTag(tag)) {
      float s = score(*g);
      if (!best || s < bestScore) best = g, bestScore = s;
    }
  // Stay on the chosen target unless another is clearly better: flip-flopping wins nothing.
  if (target && target->activeInHierarchy() && best != target.get() && best && score(*target) < bestScore * 1.4f)
    best = target.get();
  if (best != target.get()) {
    target = engine::Ref<engine::GameObject>(best);
    if (best) targetLast = best->transform().position();
    targetVelocity = Vector3::zero();
  }
  return best;
}

Vector3 BotPilot::LeadPoint(engine::GameObject& jet, engine::GameObject& aim) const {
  Vector3 at = aim.transform().position();
  float dt = engine::Time::deltaTime();
  // Its speed as seen from frame to frame, smoothed against the jitter of turns.
  Vector3 seen = (at - targetLast) / dt;
  auto& self = const_cast<BotPilot&>(*this);
  self.targetVelocity = Vector3::Lerp(targetVelocity, seen, 0.2f);
  self.targetLast = at;
  float time = Vector3::Distance(at, jet.transform().position()) / kBulletSpeed;
  return at + targetVelocity * time;
}

bool BotPilot::OnGround(engine::GameObject& aim, engine::GameObject& jet, const std::vector<std::string>& tags) const {
  Vector3 at = aim.transform().position() + Vector3::up() * 5.0f;
  auto solid = [&](const engine::Collider& c) { return &c.gameObject() != &aim && Obstacle(c.gameObject(), jet, tags); };
  engine::RaycastHit hit;
  return engine::Physics::RaycastFirst(at, Vector3::down(), 40.0f, hit, solid, engine::Physics::DefaultRaycastLayers,
                                       engine::QueryTriggerInteraction::Ignore);
}

Vector3 BotPilot::Escape(engine::GameObject& jet, const Vector3& velocity) const {
  static const std::vector<std::string> none;
  auto* weapons = jet.GetComponent<WeaponController>();
  const std::vector<std::string>& tags = weapons ? weapons->TargetTag : none;
  Vector3 position = jet.transform().position();
  float speed = std::max(velocity.magnitude(), 60.0f);
  Vector3 heading = velocity.sqrMagnitude() > 1.0f ? velocity / velocity.magnitude() : jet.transform().forward();
  Vector3 flat = Vector3(heading.x, 0.0f, heading.z);
  flat = flat.sqrMagnitude() > 1e-4f ? flat.normalized() : jet.transform().forward();

  auto solid = [&](const engine::Collider& c) { return Obstacle(c.gameObject(), jet, tags); };
  auto solidWithin = [&](const Vector3& dir, float range, engine::RaycastHit& hit) {
    return engine::Physics::RaycastFirst(position + dir * 15.0f, dir, range, hit, solid,
                                         engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore);
  };
  engine::RaycastHit hit;
  // Ground close below, or met within the look-ahead: climb out along the heading.
  // Diving on a ground target it cuts the margins down to what a pull-out needs.
  float clearance = groundAttack ? SafeHeight * 0.4f : SafeHeight;
  float ahead = groundAttack ? 1.4f : LookAhead;
  if (solidWithin(Vector3::down(), clearance, hit)) return (flat + Vector3::up() * 1.5f).normalized();
  if (solidWithin(heading, speed * ahead, hit)) {
    Vector3 along = Vector3::ProjectOnPlane(heading, hit.normal);
    return (hit.normal + Vector3::up() * 0.8f + along).normalized();
  }
  // The walls stand at the arena's edge: turn back before them, and below the ceiling.
  Vector3 later = position + heading * speed * LookAhead;
  Vector3 out(later.x, 0.0f, later.z);
  if (out.magnitude() > ArenaRadius) {
    Vector3 home = Vector3(-position.x, 0.0f, -position.z).normalized();
    return (home + Vector3::up() * 0.15f).normalized();
  }
  if (later.y > Ceiling) return (flat - Vector3::up() * 0.5f).normalized();
  return Vector3::zero();
}

// Far off the nose the bot banks towards the wanted direction and pulls (or pushes)
// it round, the jet's quick turn; near it, it points the nose with small stick moves:
// sideways turns the jet (it yaws and banks a little), up and down lift or drop it.
// The jet levels itself when the stick rests and answers late, so the bot holds a
// learned trim while close and damps its hand with the turn rates it sees.
void BotPilot::Steer(engine::GameObject& jet, const Vector3& direction) {
  Quaternion rotation = jet.transform().rotation();
  Vector3 d = rotation.inverse() * direction;
  Vector3 up = rotation.inverse() * Vector3::up();
  float off = std::acos(std::clamp(d.z, -1.0f, 1.0f));
  float side = std::atan2(d.x, std::max(d.z, 0.0f) + 0.02f);
  float lift = std::atan2(d.y, std::max(d.z, 0.0f) + 0.02f);
  float dt = engine::Time::deltaTime();
  Vector3 rate = haveLast ? TurnRate(lastRotation, rotation, dt) : Vector3::zero();
  float rollRight = -rate.z, noseUp = -rate.x, turnRight = rate.y;

  float stickX, pull;
  if (off > FineAngle) {
    float bank = std::atan2(d.x, std::fabs(d.y) + 0.02f);
    float pitch = d.z < 0.0f && std::fabs(d.y) < 0.3f ? kPi / 2 : std::atan2(d.y, std::max(d.z, 0.0f) + 0.02f);
    // Pull only once the bank is about right, or the pull throws the nose aside.
    float pullShare = std::clamp(1.0f - std::fabs(bank) / 1.2f, 0.2f, 1.0f);
    stickX = StickGain * bank - Damping * rollRight;
    pull = pullShare * StickGain * pitch - Damping * noseUp;
    pitchHold *= 0.97f;
    bankHold *= 0.97f;
  } else {
    float level = std::atan2(up.x, up.y);  // wings back to level meanwhile
    pitchHold = std::clamp(pitchHold + lift * dt * HoldGain, -0.3f, 0.3f);
    bankHold = std::clamp(bankHold + side * dt * HoldGain, -0.3f, 0.3f);
    stickX = FineGain * side + 0.15f * level + bankHold - Damping * turnRight;
    pull = FineGain * lift + pitchHold - Damping * noseUp;
  }
  TheHand().x = std::clamp(stickX, -1.0f, 1.0f);
  TheHand().y = -std::clamp(pull, -1.0f, 1.0f);
}

// Missiles for enemies out of gun reach, the gun for close work and for ground targets,
// which only rounds destroy; one press of "Fire2" steps to the next weapon.
void BotPilot::ChooseWeapon(WeaponController& weapons, engine::GameObject& aim, float distance) {
  switchWait -= engine::Time::deltaTime();
  if (switchHeld) {
    TheHand().next = false;
    switchHeld = false;
    return;
  }
  WeaponLauncher* current = weapons.GetCurrentWeapon();
  WeaponLauncher* missiles = nullptr;
  for (auto& l : weapons.WeaponLists)
    if (l && l->Seeker) missiles = l.get();
  bool missilesLeft = missiles && (missiles->Ammo > 0 || missiles->AmmoMax > 0);
  bool wantMissiles = missilesLeft && distance > MissileMin && distance < 1400.0f;
  bool onMissiles = current && current->Seeker;
  if (wantMissiles != onMissiles && switchWait <= 0.0f && weapons.WeaponLists.size() > 1) {
    TheHand().next = true;
    switchHeld = true;
    switchWait = 0.6f;
  }
}

}  // namespace game
