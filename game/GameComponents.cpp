/*
 * Tells the engine which game component types exist and which checks to run on the content.
 * RegisterComponents covers everything: it runs the thirteen group functions, then adds sixteen
 * content checks. Types go in through RegisterComponent, except the movable controls, which share
 * two classes and enter the registry under computed names. Registration repeats with each call,
 * while the checks sit behind function statics and are added once. A new component type needs its
 * include and a line in one of the groups.
 */
#include "game/GameComponents.h"

#include "engine/core/Content.h"
#include "engine/core/Registry.h"
#include "game/ads/CrashlyticsInit.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/RemoteConfig.h"
#include "game/ads/events_manager.h"
#include "game/ads/fireBaseSetup.h"
#include "game/ai/AIContent.h"
#include "game/ai/AIController.h"
#include "game/ai/AILook.h"
#include "game/ai/BattleCenter.h"
#include "game/ai/EnemySpawner.h"
#include "game/ai/Plane_AI.h"
#include "game/ai/Spawner.h"
#include "game/bot/BotPilot.h"
#include "game/combat/Damage.h"
#include "game/combat/DamageBase.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DeadTime.h"
#include "game/combat/EnemyDead.h"
#include "game/combat/Explosion.h"
#include "game/combat/ExplosionObject.h"
#include "game/combat/FlightOnDead.h"
#include "game/combat/FlightOnHit.h"
#include "game/combat/MoverBullet.h"
#include "game/combat/MoverMissile.h"
#include "game/combat/PlayerDead.h"
#include "game/combat/Target.h"
#include "game/combat/TriggerEntering.h"
#include "game/combat/wallscollisionManger.h"
#include "game/combat/SelectedWeaponMark.h"
#include "game/combat/WeaponBase.h"
#include "game/combat/WeaponController.h"
#include "game/combat/WeaponLauncher.h"
#include "game/economy/DeductionMoney.h"
#include "game/economy/IdSetter.h"
#include "game/economy/PriceTag.h"
#include "game/economy/RemoveRewardBtn.h"
#include "game/economy/RewaredAdsEvents.h"
#include "game/economy/RewardManager.h"
#include "game/economy/RewardedAdsButton.h"
#include "game/controls/ControlDrag.h"
#include "game/controls/ControlDrop.h"
#include "game/controls/ControlLayoutScreen.h"
#include "game/core/Keys.h"
#include "game/economy/WalletLabel.h"
#include "game/flight/CameraRotator.h"
#include "game/flight/CameraSway.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/FlightView.h"
#include "game/flight/Plane_Player.h"
#include "game/flight/PlayerController.h"
#include "game/flight/PlayerManager.h"
#include "game/flight/Sensitivity.h"
#include "game/flight/WheelMover.h"
#include "game/hud/Indicator.h"
#include "game/hud/LockCue.h"
#include "game/hud/MinimapMarker.h"
#include "game/hud/MinimapView.h"
#include "game/hud/MissionWayPoint.h"
#include "game/hud/ModernIndicator.h"
#include "game/hud/Ponit.h"
#include "game/hud/RadarSystem.h"
#include "game/hud/WayPointTarget.h"
#include "game/level/EnemyLeft.h"
#include "game/level/GameManager.h"
#include "game/level/KeyPressPaused.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelBriefing.h"
#include "game/level/LevelContentChecks.h"
#include "game/level/LevelStars.h"
#include "game/level/myfill.h"
#include "game/level/mytext.h"
#include "game/level/PlayAnimatins.h"
#include "game/level/PlayVoice.h"
#include "game/level/SafeAreaPanel.h"
#include "game/level/ScoreScript.h"
#include "game/level/ShowTotalQuantitesLeft.h"
#include "game/level/Statistics.h"
#include "game/level/Test.h"
#include "game/level/textoffscript.h"
#include "game/level/textscript.h"
#include "game/level/timer.h"
#include "game/level/Timers.h"
#include "game/level/TouchCounter.h"
#include "game/menus/AudioManager.h"
#include "game/menus/JetSelection.h"
#include "game/menus/JetStatistics.h"
#include "game/menus/LevelBadges.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MissionsSelect.h"
#include "game/menus/MissionUI.h"
#include "game/menus/ShowroomJets.h"
#include "game/menus/DisableLogs.h"
#include "game/menus/DontDestroyOnLoad.h"
#include "game/menus/GameSettings.h"
#include "game/menus/LoadLevel.h"
#include "game/menus/Loading.h"
#include "game/menus/LoadingScene.h"
#include "game/ads/AdMobScript.h"
#include "game/ads/AdmobBigBannerAd.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerBgManager.h"
#include "game/ads/GoogleMobileAdsDemoScript.h"
#include "game/ads/NewMonoBehaviour.h"
#include "game/ads/displayOpenAD.h"
#include "game/menus/MainMenuUI.h"
#include "game/menus/MenuNavigator.h"
#include "game/menus/ShareApp.h"
#include "game/menus/SplashScene.h"
#include "game/menus/SwitchPanels.h"

namespace game {

// In a fresh process the first call adds nineteen checks: three from RegisterSelectionComponents,
// then the sixteen below. A new group function must be called here, or callers of this function
// never get its types.
void RegisterComponents() {
  RegisterFlightComponents();
  RegisterLevelComponents();
  RegisterDamageComponents();
  RegisterHudComponents();
  RegisterWeaponComponents();
  RegisterAIComponents();
  RegisterMenuComponents();
  RegisterControlComponents();
  RegisterServiceComponents();
  RegisterEconomyComponents();
  RegisterPlaythroughComponents();
  RegisterAdsComponents();
  RegisterSelectionComponents();
  // Content checks are added once, however often the types are registered (tests).
  static bool checks = [] {
    // The lambda runs when control first reaches the static, and C++ makes a concurrent caller
    // wait until it has finished. Only function addresses are handed over, so no component has to
    // exist yet.
    engine::Content::AddValidator(&FlightView::Validate);
    engine::Content::AddValidator(&LevelManager::Validate);
    engine::Content::AddValidator(&MoverMissile::Validate);
    engine::Content::AddValidator(&EnemyLeft::Validate);
    engine::Content::AddValidator(&Timers::Validate);
    engine::Content::AddValidator(&GameManager::Validate);
    engine::Content::AddValidator(&PlayerController::Validate);
    engine::Content::AddValidator(&Indicator::Validate);
    engine::Content::AddValidator(&PlayerManager::Validate);
    engine::Content::AddValidator(&ValidateEnemies);
    engine::Content::AddValidator(&RadarSystem::Validate);
    engine::Content::AddValidator(&WeaponLauncher::Validate);
    engine::Content::AddValidator(&RewaredAdsEvents::Validate);
    engine::Content::AddValidator(&ValidateLevelContent);
    // ControlPlacement is not itself registered as a component here; it supplies this check and
    // the class names used in RegisterControlComponents.
    engine::Content::AddValidator(&ControlPlacement::Validate);
    engine::Content::AddValidator(&WalletLabel::Validate);
    return true;
  }();
  (void)checks;
}

// Called by itself, this group registers its types but not the checks of FlightView,
// PlayerController and PlayerManager, which are added in RegisterComponents.
void RegisterFlightComponents() {
  engine::RegisterComponent<FlightSystem>();
  engine::RegisterComponent<PlayerController>();
  engine::RegisterComponent<PlayerManager>();
  engine::RegisterComponent<Plane_Player>();
  engine::RegisterComponent<Sensitivity>();
  engine::RegisterComponent<FlightView>();
  engine::RegisterComponent<CameraSway>();
  engine::RegisterComponent<CameraRotator>();
  engine::RegisterComponent<WheelMover>();
}

// The level setup runs first among the combat scene's Starts.
void RegisterLevelComponents() {
  // The order comes from a constant in the class, so changing it there is enough. No other type
  // here passes an order to RegisterComponent; the rest take its default.
  engine::RegisterComponent<LevelManager>(LevelManager::kExecutionOrder);
  engine::RegisterComponent<EnemyLeft>();
  engine::RegisterComponent<Timers>();
  engine::RegisterComponent<Statistics>();
  engine::RegisterComponent<GameManager>();
  engine::RegisterComponent<ScoreScript>();
  engine::RegisterComponent<ShowTotalQuantitesLeft>();
  engine::RegisterComponent<mytext>();
  engine::RegisterComponent<myfill>();
  // timer and Timers are separate classes with separate headers, so neither registration stands in
  // for the other.
  engine::RegisterComponent<timer>();
  engine::RegisterComponent<textscript>();
  engine::RegisterComponent<textoffscript>();
  engine::RegisterComponent<PlayAnimatins>();
  engine::RegisterComponent<PlayVoice>();
  engine::RegisterComponent<TouchCounter>();
  engine::RegisterComponent<KeyPressPaused>();
  engine::RegisterComponent<Test>();
  engine::RegisterComponent<SafeAreaPanel>();
}

// Hit points, damage dealers, deaths and their effects, and the minimap marker a death removes.
void RegisterDamageComponents() {
  engine::RegisterComponent<DamageBase>();
  // MoverBullet and MoverMissile belong to this group, so a setup that calls only
  // RegisterWeaponComponents gets WeaponLauncher without them.
  engine::RegisterComponent<MoverBullet>();
  engine::RegisterComponent<MoverMissile>();
  engine::RegisterComponent<Damage>();
  engine::RegisterComponent<DamageManager>();
  engine::RegisterComponent<FlightOnHit>();
  engine::RegisterComponent<FlightOnDead>();
  engine::RegisterComponent<PlayerDead>();
  engine::RegisterComponent<EnemyDead>();
  engine::RegisterComponent<Explosion>();
  engine::RegisterComponent<ExplosionObject>();
  engine::RegisterComponent<DeadTime>();
  engine::RegisterComponent<Target>();
  engine::RegisterComponent<wallscollisionManger>();
  engine::RegisterComponent<TriggerEntering>();
  // MinimapView is registered in RegisterHudComponents, so a caller that picks groups needs both
  // for the two minimap types.
  engine::RegisterComponent<MinimapMarker>();
}

// Each line registers the one class named as its template argument, so a new HUD class needs its
// own line even when it derives from one already listed.
void RegisterHudComponents() {
  engine::RegisterComponent<Indicator>();
  engine::RegisterComponent<ModernIndicator>();
  engine::RegisterComponent<RadarSystem>();
  engine::RegisterComponent<MissionWayPoint>();
  engine::RegisterComponent<Ponit>();
  engine::RegisterComponent<MinimapView>();
  engine::RegisterComponent<LockCue>();
  engine::RegisterComponent<WayPointTarget>();
}

void RegisterWeaponComponents() {
  engine::RegisterComponent<WeaponBase>();
  engine::RegisterComponent<WeaponController>();
  engine::RegisterComponent<WeaponLauncher>();
  engine::RegisterComponent<SelectedWeaponMark>();
}

// BotPilot is registered in RegisterPlaythroughComponents and Plane_Player in
// RegisterFlightComponents, so this group alone provides neither.
void RegisterAIComponents() {
  engine::RegisterComponent<AIController>();
  engine::RegisterComponent<BattleCenter>();
  engine::RegisterComponent<AILook>();
  engine::RegisterComponent<EnemySpawner>();
  engine::RegisterComponent<Spawner>();
  engine::RegisterComponent<Plane_AI>();
}

// The star rating of a level and the computer player.
void RegisterPlaythroughComponents() {
  engine::RegisterComponent<LevelStars>();
  engine::RegisterComponent<LevelBriefing>();
  engine::RegisterComponent<BotPilot>();
}

// The level, mission and jet selection types come from RegisterSelectionComponents; a caller that
// wants all the types of game/menus needs both groups.
void RegisterMenuComponents() {
  engine::RegisterComponent<LoadLevel>();
  engine::RegisterComponent<Loading>();
  engine::RegisterComponent<SplashScene>();
  engine::RegisterComponent<LoadingScene>();
  // Inside this namespace the name means the game's component class, not the function
  // engine::DontDestroyOnLoad that AdMobScript calls.
  engine::RegisterComponent<DontDestroyOnLoad>();
  engine::RegisterComponent<DisableLogs>();
  engine::RegisterComponent<MainMenuUI>();
  engine::RegisterComponent<AudioManager>();
  engine::RegisterComponent<SwitchPanels>();
  engine::RegisterComponent<ShareApp>();
  engine::RegisterComponent<GameSettings>();
  engine::RegisterComponent<MenuNavigator>();
}

// The advert types share the game/ads folder with these but are registered apart, in
// RegisterAdsComponents.
void RegisterServiceComponents() {
  engine::RegisterComponent<RemoteConfig>();
  engine::RegisterComponent<fireBaseSetup>();
  engine::RegisterComponent<CrashlyticsInit>();
  engine::RegisterComponent<events_manager>();
  engine::RegisterComponent<GDPRScript>();
}

// Currency exchange, advert rewards and the reward buttons.
void RegisterEconomyComponents() {
  engine::RegisterComponent<DeductionMoney>();
  engine::RegisterComponent<RewardManager>();
  engine::RegisterComponent<IdSetter>();
  engine::RegisterComponent<RewaredAdsEvents>();
  engine::RegisterComponent<RemoveRewardBtn>();
  engine::RegisterComponent<RewardedAdsButton>();
  engine::RegisterComponent<WalletLabel>();
  engine::RegisterComponent<PriceTag>();
}

// The eleven movable controls, each an editor and an applier of one generic pair.
void RegisterControlComponents() {
  // Controls are numbered from 1. The bound follows Keys::ControlNames, cast to int to match the
  // signed counter: eleven names give controls 1 to 11 and 22 registry entries.
  for (int control = 1; control <= static_cast<int>(Keys::ControlNames.size()); ++control) {
    // All the controls share the class ControlDrag, so each entry needs its own name and a factory
    // that passes the number on. The number is captured by value because the factory can be called
    // after the loop variable is gone; a reference would dangle.
    engine::Registry::Add(
        ControlPlacement::ClassName(control, true), [control] { return std::make_unique<ControlDrag>(control); }, 0);
    // The flag separates the two entries of a control: for control 3, true names the one that
    // builds ControlDrag(3) and false the one that builds ControlDrop(3). Swapping the flags would
    // put the wrong class under each name.
    engine::Registry::Add(
        ControlPlacement::ClassName(control, false), [control] { return std::make_unique<ControlDrop>(control); }, 0);
  }
  engine::RegisterComponent<ControlLayoutScreen>();
}

void RegisterAdsComponents() {
  engine::RegisterComponent<AdsManager>();
  // Registering creates no object: AdMobScript::Instance stays empty until a component of the type
  // runs its Start.
  engine::RegisterComponent<AdMobScript>();
  engine::RegisterComponent<GoogleMobileAdsDemoScript>();
  engine::RegisterComponent<displayOpenAD>();
  engine::RegisterComponent<NewMonoBehaviour>();
  engine::RegisterComponent<AdmobBigBannerAd>();
  engine::RegisterComponent<BannerBgManager>();
}

// Unlike the other groups this one adds its own checks, so a caller that registers it alone still
// gets them. Its static is separate from the one of the same name in RegisterComponents, so
// calling both functions, in either order, adds each set once.
void RegisterSelectionComponents() {
  engine::RegisterComponent<LevelSelection>();
  engine::RegisterComponent<LevelBadges>();
  engine::RegisterComponent<MissionsSelect>();
  engine::RegisterComponent<MissionUI>();
  engine::RegisterComponent<JetSelection>();
  engine::RegisterComponent<JetStatistics>();
  engine::RegisterComponent<ShowroomJets>();
  static bool checks = [] {
    engine::Content::AddValidator(&LevelSelection::Validate);
    engine::Content::AddValidator(&MissionUI::Validate);
    engine::Content::AddValidator(&JetSelection::Validate);
    return true;
  }();
  (void)checks;
}

}  // namespace game
