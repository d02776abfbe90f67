/*
 * Runs one launcher: ammunition and reload, lock-on, aiming and firing. Update follows the stored
 * ammunition and refreshes the label even while inactive; spinning, locking and reloading need
 * OnActive. FixedUpdate casts the aiming ray, whose AimObject feeds AcquireLock and whose AimPoint
 * feeds the crosshair in OnGUI. Shoot takes a round from Ammo, uses the launch points in turn and
 * hands the current lock to the projectiles. Ammo is the magazine and AmmoMax the reserve, which
 * for Minigun and MissilePlane launchers is also written to the settings store.
 */
#include "game/combat/WeaponLauncher.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture2D.h"
#include "game/combat/Ammunition.h"
#include "game/combat/DamageBase.h"
#include "game/core/Keys.h"
#include "game/hud/FlightHud.h"
#include "game/level/Statistics.h"

namespace game {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The lock search starts from this distance, for each tag anew.
constexpr float kFarAway = 2147483648.0f;

float Now() { return static_cast<float>(engine::Time::time()); }

engine::SettingsStore& Store() { return engine::SettingsStore::Get(); }

// Cosine between `forward` and the way from `from` to `to`.
float ConeCosine(const Vector3& from, const Vector3& forward, const Vector3& to) {
  return Vector3::Dot((to - from).normalized(), forward);
}

// Both coordinates name the picture's centre, measured from the top left. Halves are whole
// numbers, so a picture 33 wide starts 16 to the left of x.
void DrawCentred(engine::Texture2D* picture, float x, float yFromTop) {
  if (!picture) return;
  int w = picture->width(), h = picture->height();
  engine::GUI::DrawTexture(engine::Rect(x - static_cast<float>(w / 2), yFromTop - static_cast<float>(h / 2),
                                        static_cast<float>(w), static_cast<float>(h)),
                           picture);
}

}  // namespace

void WeaponLauncher::Describe(engine::Describer& d) {
  WeaponBase::Describe(d);
  d.Field("OnActive", OnActive);
  d.Field("MissileOuter", MissileOuter);
  d.Field("Missile", Missile);
  d.Field("FireRate", FireRate);
  d.Field("Spread", Spread);
  d.Field("ForceShoot", ForceShoot);
  d.Field("NumBullet", NumBullet);
  d.Field("Ammo", Ammo);
  d.Field("AmmoMax", AmmoMax);
  d.Field("InfinityAmmo", InfinityAmmo);
  d.Field("ReloadTime", ReloadTime);
  d.Field("ShowHUD", ShowHUD);
  d.Field("MaxAimRange", MaxAimRange);
  d.Field("ShowCrosshair", ShowCrosshair);
  d.Field("CrosshairTexture", CrosshairTexture);
  d.Field("TargetLockOnTexture", TargetLockOnTexture);
  d.Field("TargetLockedTexture", TargetLockedTexture);
  d.Field("DistanceLock", DistanceLock);
  d.Field("TimeToLock", TimeToLock);
  d.Field("AimDirection", AimDirection);
  d.Field("Seeker", Seeker);
  d.Field("Shell", Shell);
  d.Field("ShellLifeTime", ShellLifeTime);
  d.Field("ShellOuter", ShellOuter);
  d.Field("ShellOutForce", ShellOutForce);
  d.Field("Muzzle", Muzzle);
  d.Field("MuzzleLifeTime", MuzzleLifeTime);
  d.Field("SoundGun", SoundGun, "sound");
  d.Field("SoundReloading", SoundReloading);
  d.Field("SoundReloaded", SoundReloaded);
  d.Field("timetolockcount", timetolockcount);
  d.Field("nextFireTime", nextFireTime);
  d.Field("target", target);
  d.Field("torqueTemp", torqueTemp);
  d.Field("reloadTimeTemp", reloadTimeTemp);
  d.Field("audioSource", audioSource);
  d.Field("Reloading", Reloading);
  d.Field("ReloadingProcess", ReloadingProcess);
  d.Field("ShowAmmo", ShowAmmo);
  d.Field("TemporaryAmmo", TemporaryAmmo);
  d.Field("isAmmoRestrict", isAmmoRestrict);
  d.Field("Minigun", Minigun);
  d.Field("MissilePlane", MissilePlane);
  d.Field("Planes", Planes);
  d.Field("mymaxAmo", mymaxAmo);
  d.Field("AimPoint", AimPoint);
  d.Field("AimObject", AimObject);
  d.Field("CurrentCamera", CurrentCamera);
  d.Field("crosshairPos", crosshairPos);
  d.Field("currentOuter", currentOuter);
  d.Op("Shoot", this, &WeaponLauncher::Shoot);
  d.Op("Reload", this, &WeaponLauncher::Reload);
  d.Op("Unlock", this, &WeaponLauncher::Unlock);
}

// EjectShell picks the ejection point with currentOuter, an index that runs over the launch
// points, so a shorter list would leave some of them without one.
void WeaponLauncher::Validate(GameObject& g, std::vector<std::string>& errors) {
  for (WeaponLauncher* l : g.GetComponents<WeaponLauncher>())
    if (!l->ShellOuter.empty() && l->ShellOuter.size() < l->MissileOuter.size())
      errors.push_back(g.Path() + ": WeaponLauncher.ShellOuter: " + std::to_string(l->ShellOuter.size()) +
                       " ejection points for " + std::to_string(l->MissileOuter.size()) +
                       " launch points; give none or one per launch point");
}

// ---- set-up

void WeaponLauncher::Start() {
  // An authored owner stays. The aiming ray skips this object's colliders, and physics shots take
  // over its velocity.
  if (!Owner) Owner = &transform().root().gameObject();
  // An authored source comes first, then one already on this object; only a source created here
  // gets the settings below.
  if (!audioSource) {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) {
      source = gameObject().AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      source->spatialBlend = 1.0f;
      source->minDistance = 40.0f;
    }
    audioSource = source;
  }
  // The ammunition at the start counts as a full magazine, and each later refill is measured by
  // it.
  TemporaryAmmo = Ammo;
  SetUpAmmoLabel();
}

void WeaponLauncher::SetUpAmmoLabel() {
  // Reads the flag of one ammunition kind; any stored value other than 1 is written back as 0.
  auto setUp = [&](std::string_view shownKey) {
    if (Store().GetInt(shownKey, 0) == 1) {
      RefreshAmmoLabel();
    } else {
      engine::Log::Debug("startamotxt0");
      Store().SetInt(shownKey, 0);
    }
  };
  if (Minigun) setUp(Keys::Showshowandar1);
  if (MissilePlane) setUp(Keys::Showshowandar);
}

// ---- each frame

void WeaponLauncher::Update() {
  // Comes before the label, so the text shows the reserve read in this frame.
  if (isAmmoRestrict) FollowStoredAmmunition();
  // The label has one form; refreshing it every frame keeps it true whatever the flags say.
  RefreshAmmoLabel();
  FollowRenderingCamera();
  // An inactive launcher stops here with its target kept. A reload is timed by the clock, so one
  // that ran out in the meantime ends on the first active frame.
  if (!OnActive) {
    lockPossible_ = false;
    return;
  }
  SpinBarrel();
  if (Seeker) AcquireLock();
  else lockPossible_ = false;
  // Runs after AcquireLock, so a lock taken in this frame is already tested before it can be
  // handed to a shot.
  CheckLock();
  ReloadCycle();
}

void WeaponLauncher::FollowStoredAmmunition() {
  auto follow = [&](AmmoKind kind, std::string_view shownKey, const char* holdLine) {
    std::string_view countKey = AmmoCountKey(kind);
    // A count of 0 can mean used up or not stored yet; this flag tells the two apart.
    bool exhausted = Store().GetInt(AmmoExhaustedKey(kind), 0) == 1;
    int stored = Store().GetInt(countKey, 0);
    // A stored count replaces the reserve, and a negative one counts as 0. With nothing stored and
    // a reserve of 200, the 200 is written, and later frames read it back.
    if (stored != 0)
      AmmoMax = std::max(stored, 0);
    else if (!exhausted)
      Store().SetInt(countKey, AmmoMax);  // nothing stored yet: seed it from this reserve
    if (exhausted) {
      if (kind == AmmoKind::Missiles) Store().SetInt(Keys::MiniGunaxzeronow, 0);
      Store().SetInt(shownKey, 1);
      engine::Log::Debug("baaddddd");
      // FinishReload sets mymaxAmo to 0 when it finds no reserve; from then on the reserve is held
      // at 0 here. Any other value leaves it alone.
      if (mymaxAmo == 0) {
        engine::Log::Debug(holdLine);
        AmmoMax = 0;
      }
    }
    if (Store().GetInt(shownKey, 0) == 0) engine::Log::Debug(" fair  bbbbbaaddddd");
  };
  if (Minigun) follow(AmmoKind::Bullets, Keys::Showshowandar1, "aaaaaaaaaaaaaaaaaaaaaaaaaaa");
  if (MissilePlane) follow(AmmoKind::Missiles, Keys::Showshowandar, "Missileaaaaaaaaaaaaaaaaaaaaaaaaaaa");
}

// With 5 rounds loaded and 30 in reserve this gives "Ammo :5/30".
std::string WeaponLauncher::AmmoText() const { return "Ammo :" + std::to_string(Ammo) + "/" + std::to_string(AmmoMax); }

void WeaponLauncher::RefreshAmmoLabel() {
  if (ShowAmmo) ShowAmmo->SetText(AmmoText());
}

void WeaponLauncher::FollowRenderingCamera() {
  engine::Camera* rendering = engine::Camera::current();
  // The main camera is only a starting choice; the next line replaces it whenever another camera
  // is rendering. With none rendering, the last one stays.
  if (!CurrentCamera) CurrentCamera = engine::Camera::main() ? engine::Camera::main() : rendering;
  if (rendering && CurrentCamera.get() != rendering) CurrentCamera = rendering;
}

void WeaponLauncher::SpinBarrel() {
  if (!TorqueObject) return;
  float dt = engine::Time::deltaTime();
  TorqueObject->transform().Rotate(torqueTemp * dt);
  // The spin loses a share equal to the frame time: 500 degrees per second becomes 490 after a
  // frame of 0.02 s. The clamp makes a frame of a second or more stop it outright rather than
  // reverse it.
  torqueTemp = Vector3::Lerp(torqueTemp, Vector3::zero(), engine::Mathf::Clamp01(dt));
}

// ---- lock-on

bool WeaponLauncher::lockGateOpen() const { return Now() > timetolockcount + TimeToLock; }

GameObject* WeaponLauncher::lockTarget() const { return target.get(); }

// While the gate is open the target is chosen anew on each call, so the lock can move to a nearer
// candidate. Tags are handled one after another and a later tag with a match replaces the choice
// of an earlier one. If nothing matches, the old target stays and CheckLock decides about it.
void WeaponLauncher::AcquireLock() {
  // Unlocked at time 12 with TimeToLock 2, the gate opens once the clock has passed 14.
  bool gateOpen = lockGateOpen();
  Vector3 from = transform().position();
  Vector3 forward = transform().forward();
  lockPossible_ = false;
  for (const std::string& tag : TargetTag) {
    std::vector<GameObject*> candidates = engine::FindGameObjectsWithTag(tag);
    if (candidates.empty()) continue;
    // What the aiming ray rests on is taken without the cone test.
    if (AimObject && AimObject->CompareTag(tag)) {
      float d = Vector3::Distance(from, AimObject->transform().position());
      if (d < kFarAway && d < DistanceLock) {
        if (gateOpen) target = AimObject;
        else lockPossible_ = true;
      }
      // The object under the ray settles this tag even when it is too far away; the nearest search
      // below is then skipped.
      continue;
    }
    float nearest = kFarAway;
    for (GameObject* candidate : candidates) {
      Vector3 at = candidate->transform().position();
      float c = ConeCosine(from, forward, at);
      float d = Vector3::Distance(from, at);
      if (c < AimDirection || d >= DistanceLock) continue;
      if (!gateOpen) {
        // While the gate is shut a fitting candidate is only noted as possible, and target is not
        // touched.
        lockPossible_ = true;
        continue;
      }
      if (d < nearest) {
        target = candidate;
        nearest = d;
      }
    }
  }
}

void WeaponLauncher::CheckLock() {
  // Without a target there must be no Unlock: it would restart the gate's clock every frame and
  // the gate would not open.
  if (!target) return;
  Vector3 from = transform().position();
  Vector3 at = target->transform().position();
  float d = Vector3::Distance(from, at);
  float c = ConeCosine(from, transform().forward(), at);
  // Stricter than AcquireLock at the cone's edge: a cosine equal to AimDirection is accepted there
  // and dropped here. This also drops an object taken from the aiming ray whose position lies
  // outside the cone.
  if (d > DistanceLock || c <= AimDirection) Unlock();
}

void WeaponLauncher::Unlock() {
  // Restarts the wait, so after each loss a full TimeToLock must pass before the next lock.
  timetolockcount = Now();
  target = nullptr;
}

// ---- reload

void WeaponLauncher::ReloadCycle() {
  float now = Now();
  // ReloadingProcess runs from 1 down to 0: with a reload of 4 s begun at time 10, at 11 it is (10
  // + 4 - 11) / 4 = 0.75.
  if (Reloading) {
    // No reload time: nothing left to run, and the reload ends now.
    ReloadingProcess =
        ReloadTime > 0.0f ? engine::Mathf::Clamp01((reloadTimeTemp + ReloadTime - now) / ReloadTime) : 0.0f;
    if (now >= reloadTimeTemp + ReloadTime) FinishReload();
  } else if (Ammo <= 0) {
    // An empty magazine also costs the lock. Reloading, set next, keeps this branch and its sound
    // from running again until the reload ends.
    Unlock();
    Reloading = true;
    reloadTimeTemp = now;
    ReloadingProcess = 1.0f;
    PlaySound(SoundReloading);
  }
}

void WeaponLauncher::FinishReload() {
  Reloading = false;
  ReloadingProcess = 0.0f;
  PlaySound(SoundReloaded);
  // With a magazine of 30, a reserve of 100 becomes 70; a reserve of 12 loads 12 and leaves 0.
  if (AmmoMax > 0) {
    // A reserve smaller than a magazine gives what it holds and no more.
    int taken = std::min(std::max(TemporaryAmmo, 0), AmmoMax);
    Ammo = taken;
    AmmoMax -= taken;
    // Saves what is left after the refill, so the stored count does not still include the rounds
    // just loaded.
    if (Minigun) Store().SetInt(Keys::Bullets, AmmoMax);
    if (MissilePlane) Store().SetInt(Keys::Missiles, AmmoMax);
    // A stored 0 also reads as "nothing stored yet": without the flag the next level
    // would hand out the authored reserve again.
    if (AmmoMax == 0) MarkReserveUsedUp();
  } else {
    engine::Log::Debug("ammoend" + std::to_string(AmmoMax));
    MarkReserveUsedUp();
    // Also turns a negative reserve into 0, after the log line has shown its value.
    AmmoMax = 0;
    mymaxAmo = 0;
  }
}

// A launcher with neither flag set has no stored reserve to mark, so nothing is written.
void WeaponLauncher::MarkReserveUsedUp() {
  if (Minigun) Store().SetInt(Keys::MiniGunaxzeronow, 1);
  if (MissilePlane) Store().SetInt(Keys::Ammomaxzeronow, 1);
}

void WeaponLauncher::Reload() {
  AmmoMax = AmmoMax - Ammo;
  Ammo = TemporaryAmmo;
}

// An empty clip or a missing source means silence, so callers need no test of their own.
void WeaponLauncher::PlaySound(const engine::AssetRef& clip) {
  if (!clip.empty() && audioSource) audioSource->PlayOneShot(clip);
}

// ---- firing

void WeaponLauncher::Shoot() {
  // Loads one round on each call, so the count never refuses a shot; the decrement below brings it
  // back to 0.
  if (InfinityAmmo)
    Ammo = 1;
  else if (Ammo < 1)
    return;
  float now = Now();
  // nextFireTime already includes one FireRate from the end of the last shot. With FireRate 0.1
  // and a shot at 5.0 it holds 5.1, and the next shot must come after 5.2.
  if (!(now > nextFireTime + FireRate)) return;
  nextFireTime = now;
  // Each shot brings the barrel back to full speed; SpinBarrel then lets it run down.
  torqueTemp = TorqueSpeedAxis;
  Ammo -= 1;
  // Counted once per round, however many projectiles NumBullet makes of it.
  if (Planes) CountShot();

  Vector3 position = transform().position();
  Quaternion rotation = transform().rotation();
  if (!MissileOuter.empty()) {
    // An empty entry fires from the launcher's own place, and the turn still passes to the next
    // point.
    if (auto& point = MissileOuter[static_cast<std::size_t>(currentOuter)]) {
      position = point->transform().position();
      rotation = point->transform().rotation();
    }
    // Two launch points give 0, 1, 0, 1. The index moves on before the flash and the shell are
    // made, so both use the next point's index.
    currentOuter = (currentOuter + 1) % static_cast<int>(MissileOuter.size());
  }

  ShowMuzzleFlash(position, rotation);
  // All projectiles of a round leave from the same point. Without a Missile the round is still
  // spent, with its flash, shell and sound.
  for (int i = 0; i < NumBullet && Missile; ++i) LaunchProjectile(position, rotation);
  EjectShell();
  if (!SoundGun.empty() && audioSource) {
    int clip = engine::Random::Range(0, static_cast<int>(SoundGun.size()));
    PlaySound(SoundGun[static_cast<std::size_t>(clip)]);
  }
  nextFireTime += FireRate;
}

void WeaponLauncher::CountShot() {
  // The count is dropped without a log line when the level has no Statistics.
  if (!Statistics::instance) return;
  if (Minigun)
    Statistics::instance->BulletsCount();
  else
    Statistics::instance->MissilesCount();
}

void WeaponLauncher::ShowMuzzleFlash(const Vector3& position, const Quaternion& rotation) {
  if (!Muzzle) return;
  GameObject* flash = engine::Instantiate(Muzzle, position, rotation);
  if (!flash) return;
  // The launcher stays the parent when there are no launch points or the next entry is empty.
  flash->transform().SetParent(&transform(), true);
  engine::Destroy(flash, MuzzleLifeTime);
  // The flash waits at the point the next shot leaves from.
  if (!MissileOuter.empty())
    if (auto& next = MissileOuter[static_cast<std::size_t>(currentOuter)])
      flash->transform().SetParent(&next->transform(), true);
}

void WeaponLauncher::LaunchProjectile(const Vector3& position, const Quaternion& rotation) {
  // Drawn into separate variables because C++ does not fix the order in which call arguments are
  // evaluated. Each projectile gets a scatter of its own.
  float sx = engine::Random::Range(-Spread, Spread);
  float sy = engine::Random::Range(-Spread, Spread);
  float sz = engine::Random::Range(-Spread, Spread);
  GameObject* shot = engine::Instantiate(Missile, position, rotation);
  if (!shot) return;
  // Done before the early returns below, so shots that are not launched by the physics get their
  // owner and target too.
  HandOver(*shot);
  // Aims along the launcher's nose, not the launch point's. A Spread of 5 shifts each axis by at
  // most 0.05, which is about 3 degrees sideways.
  Vector3 direction = transform().forward() + Vector3(sx, sy, sz) / 100.0f;
  shot->transform().SetRotation(Quaternion::LookRotation(direction));
  if (!RigidbodyProjectile) return;
  auto* body = shot->GetComponent<engine::Rigidbody>();
  if (!body) return;
  // The shot starts with the owner's velocity, so a fast jet does not outrun its own projectile.
  if (Owner)
    if (auto* ownerBody = Owner->GetComponent<engine::Rigidbody>()) body->SetVelocity(ownerBody->velocity());
  // The direction is not normalised, so the scatter slightly changes the strength of the push as
  // well.
  body->AddForce(direction * ForceShoot);
}

// The projectile's damage dealer and mover learn who fired it, what it may lock on to and its lock.
void WeaponLauncher::HandOver(GameObject& shot) {
  if (auto* dealer = shot.GetComponent<DamageBase>()) {
    dealer->Owner = Owner;
    dealer->TargetTag = TargetTag;
  }
  // RigidbodyProjectile is not passed on: the mover goes by its own setting, whatever the
  // launcher's says.
  if (auto* mover = shot.GetComponent<WeaponBase>()) {
    mover->Owner = Owner;
    mover->Target = target;
    mover->TargetTag = TargetTag;
  }
}

void WeaponLauncher::EjectShell() {
  if (!Shell) return;
  engine::Transform* point = &transform();
  // Fewer ejection points than launch points: the launcher itself ejects.
  if (!ShellOuter.empty() && currentOuter < static_cast<int>(ShellOuter.size()))
    if (auto& outer = ShellOuter[static_cast<std::size_t>(currentOuter)]) point = &outer->transform();
  // Only the shell's orientation is random; the push below follows the ejection point's forward
  // axis.
  GameObject* shell = engine::Instantiate(Shell, point->position(), engine::Random::rotation());
  if (!shell) return;
  engine::Destroy(shell, ShellLifeTime);
  if (auto* body = shell->GetComponent<engine::Rigidbody>())
    body->AddForce(point->forward() * static_cast<float>(ShellOutForce));
}

// ---- aiming ray

void WeaponLauncher::FixedUpdate() {
  if (OnActive) rayAiming();
}

void WeaponLauncher::rayAiming() {
  Vector3 from = transform().position();
  Vector3 forward = transform().forward();
  float range = static_cast<float>(MaxAimRange);
  // The ray may start inside the owner's own body; what it rests on lies beyond.
  const GameObject* owner = Owner.get();
  // Without an owner every collider counts.
  auto beyondOwner = [owner](const engine::Collider& c) {
    return !owner || !c.transform().IsChildOf(owner->transform());
  };
  engine::RaycastHit hit;
  if (engine::Physics::RaycastFirst(from, forward, range, hit, beyondOwner)) {
    // A hit on something with the projectile's own tag, such as a shot just fired, keeps the
    // previous aim. Without a Missile the aim does not change on a hit either.
    if (Missile && hit.gameObject->tag() != Missile.prototype->tag()) {
      AimPoint = hit.point;
      AimObject = hit.gameObject;
    }
    return;
  }
  AimObject = nullptr;
  // With nothing in the way the aim point lies at full range ahead, so the crosshair still has a
  // place to go.
  AimPoint = from + forward * range;
}

// ---- drawing

void WeaponLauncher::OnGUI() {
  if (!OnActive) return;
  // The lock marks are only drawn; the crosshair below eases towards its aim point either way.
  if (Seeker && FlightHudDrawing()) {
    // The locked target usually passes the test below as well and then gets both marks, the plain
    // one drawn later.
    if (target) DrawTargetLockon(*target, true);
    Vector3 from = transform().position();
    Vector3 forward = transform().forward();
    for (const std::string& tag : TargetTag)
      for (GameObject* candidate : engine::FindGameObjectsWithTag(tag)) {
        Vector3 at = candidate->transform().position();
        if (ConeCosine(from, forward, at) >= AimDirection && Vector3::Distance(from, at) < DistanceLock)
          DrawTargetLockon(*candidate, false);
      }
  }
  if (ShowCrosshair && CurrentCamera) {
    Vector3 projected = CurrentCamera->WorldToScreenPoint(AimPoint);
    // Covers a fifth of the gap on each call: 100 pixels away becomes 80, then 64. It goes on
    // while the HUD is hidden, so the crosshair is in place when it returns.
    crosshairPos += (projected - crosshairPos) / 5.0f;
    if (FlightHudShown()) DrawCrosshair();
  }
}

void WeaponLauncher::DrawCrosshair() {
  float height = static_cast<float>(engine::Screen::height());
  // Screen points count y from the bottom and drawing counts from the top: at height 1080 a y of
  // 300 is drawn at 780.
  DrawCentred(engine::Texture2D::Find(CrosshairTexture), crosshairPos.x, height - crosshairPos.y);
}

void WeaponLauncher::DrawTargetLockon(GameObject& aimtarget, bool locked) {
  if (!ShowHUD || !CurrentCamera) return;
  engine::Camera& camera = *CurrentCamera;
  Vector3 at = aimtarget.transform().position();
  Vector3 eye = camera.transform().position();
  // Only targets less than 60 degrees off the camera's axis are marked. This also leaves out those
  // behind it, whose projected point would be misleading.
  if (Vector3::Dot((at - eye).normalized(), camera.transform().forward()) <= 0.5f) return;
  Vector3 screen = camera.WorldToScreenPoint(at);
  float top = static_cast<float>(engine::Screen::height()) - screen.y;
  if (!locked) {
    DrawCentred(engine::Texture2D::Find(TargetLockOnTexture), screen.x, top);
    return;
  }
  DrawCentred(engine::Texture2D::Find(TargetLockedTexture), screen.x, top);
  // Measured from the launcher, not the camera, and rounded down: 149.8 reads "149m.".
  int distance = static_cast<int>(std::floor(Vector3::Distance(transform().position(), at)));
  DrawLockedLabel(engine::Rect(screen.x + 40.0f, top, 200.0f, 30.0f),
                  aimtarget.name() + " " + std::to_string(distance) + "m.");
}

// Bold with a dark shadow, so it reads over bright sky and snow.
void WeaponLauncher::DrawLockedLabel(const engine::Rect& at, const std::string& text) {
  engine::GUIStyle style;
  style.fontSize = 17;
  style.fontStyle = engine::FontStyle::Bold;
  style.textColor = engine::Color(0.0f, 0.0f, 0.0f, 0.8f);
  // The shadow goes first, 1.5 pixels right and down, so the light text drawn afterwards covers
  // it.
  engine::GUI::Label(engine::Rect(at.x + 1.5f, at.y + 1.5f, at.width, at.height), text, style);
  style.textColor = engine::Color(1.0f, 0.93f, 0.85f, 1.0f);
  engine::GUI::Label(at, text, style);
}

}  // namespace game
