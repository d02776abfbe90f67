#pragma once
// One weapon mount. Fires copies of its projectile template from its launch points in
// turn, at its firing period, with random spread; keeps a magazine and a reserve and
// reloads on its own; as a seeker it takes and drops a lock on one target, which every
// projectile it fires gets; while selected it draws its crosshair, lock frames and the
// locked target's name and distance.
//
// On the player's jet the gun and the missile launcher also tie their reserves to the
// stored "Bullets" and "Missiles", count their shots in the level statistics and keep
// the "Ammo :30/470" label up to date (the switches isAmmoRestrict, Minigun,
// MissilePlane, Planes); enemy launchers leave those off.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/WeaponBase.h"

namespace engine {
class AudioSource;
class Camera;
class Text;
}  // namespace engine

namespace game {

class WeaponLauncher : public WeaponBase {
  VORNAL_COMPONENT(WeaponLauncher)
 public:
  bool OnActive = false;  // written every frame by the controller: true for the selected launcher
  std::vector<engine::Ref<engine::GameObject>> MissileOuter;  // launch points, used in turn
  engine::TemplateRef Missile;  // the projectile
  float FireRate = 0.1f;  // shots come more than twice this apart
  float Spread = 1.0f;    // per-axis deviation bound, hundredths of the forward direction
  float ForceShoot = 8000.0f;
  int NumBullet = 1;  // projectiles per shot
  int Ammo = 0;       // shots in the magazine; the authored value is the magazine size
  int AmmoMax = 0;    // shots in reserve
  bool InfinityAmmo = false;
  float ReloadTime = 1.0f;
  bool ShowHUD = true;  // lock frames and the locked label
  int MaxAimRange = 10000;
  bool ShowCrosshair = false;  // overwritten by the controller before the first frame
  engine::AssetRef CrosshairTexture{"texture"};
  engine::AssetRef TargetLockOnTexture{"texture"};  // over each lockable candidate
  engine::AssetRef TargetLockedTexture{"texture"};  // over the locked target
  float DistanceLock = 200.0f;
  float TimeToLock = 2.0f;     // after the last lock loss
  float AimDirection = 0.8f;   // cosine of the lock cone's half-angle
  bool Seeker = false;
  engine::TemplateRef Shell;   // spent case
  float ShellLifeTime = 4.0f;
  std::vector<engine::Ref<engine::GameObject>> ShellOuter;  // ejection points
  int ShellOutForce = 300;
  engine::TemplateRef Muzzle;  // flash
  float MuzzleLifeTime = 2.0f;
  std::vector<engine::AssetRef> SoundGun;  // one, at random, per shot
  engine::AssetRef SoundReloading{"sound"};
  engine::AssetRef SoundReloaded{"sound"};

  // State, game clock seconds where a time.
  float timetolockcount = 0.0f;  // last lock loss
  float nextFireTime = 0.0f;
  engine::Ref<engine::GameObject> target;  // the lock
  engine::Vector3 torqueTemp;  // current spin of TorqueObject, degrees per second
  float reloadTimeTemp = 0.0f;  // when the current reload started
  engine::Ref<engine::AudioSource> audioSource;
  bool Reloading = false;
  float ReloadingProcess = 0.0f;  // share of the reload still to run, 1 -> 0
  engine::Ref<engine::Text> ShowAmmo;  // the ammunition label
  int TemporaryAmmo = 0;  // magazine size
  bool isAmmoRestrict = false;  // the reserve follows a stored count of the player's
  bool Minigun = false;         // the player's gun ("Bullets")
  bool MissilePlane = false;    // the player's missile launcher ("Missiles")
  bool Planes = false;          // shots are counted in the level statistics
  int mymaxAmo = 0;  // 0: the reserve is held at 0 while this kind's exhausted flag is set
  engine::Vector3 AimPoint;
  engine::Ref<engine::GameObject> AimObject;
  engine::Ref<engine::Camera> CurrentCamera;
  engine::Vector3 crosshairPos;  // smoothed, screen pixels
  int currentOuter = 0;  // launch point of the next shot

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnGUI() override;

  void Shoot();
  void Unlock();
  // Refills the magazine from the reserve by hand (no caller in the game; for a button).
  void Reload();
  void DrawTargetLockon(engine::GameObject& aimtarget, bool locked);
  void DrawCrosshair();
  void rayAiming();

  // For the HUD: the locked target (null when none or destroyed), and whether some
  // candidate lies in the cone and range while the lock gate is still closed.
  engine::GameObject* lockTarget() const;
  bool lockPossible() const { return lockPossible_; }
  bool lockGateOpen() const;

  // "Ammo :30/470".
  std::string AmmoText() const;

  // Content check: ejection points, when given, cover every launch point.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  void SetUpAmmoLabel();
  void FollowStoredAmmunition();
  void RefreshAmmoLabel();
  void FollowRenderingCamera();
  void SpinBarrel();
  void AcquireLock();
  void CheckLock();
  void ReloadCycle();
  void FinishReload();
  void MarkReserveUsedUp();
  void PlaySound(const engine::AssetRef& clip);
  void CountShot();
  void ShowMuzzleFlash(const engine::Vector3& position, const engine::Quaternion& rotation);
  void LaunchProjectile(const engine::Vector3& position, const engine::Quaternion& rotation);
  void HandOver(engine::GameObject& shot);
  void EjectShell();
  static void DrawLockedLabel(const engine::Rect& at, const std::string& text);

  bool lockPossible_ = false;
};

}  // namespace game
