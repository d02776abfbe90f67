#pragma once
// The controller of one attempt at a level in the combat scene: owns its panels and
// every move between them, and turns the end of the level into exactly one outcome,
// level complete or game over, whichever is asked for first.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/AppNotices.h"

namespace game {

class LevelManager;
class FlightView;
class events_manager;

class GameManager : public engine::Component, public engine::AppStateListener {
  VORNAL_COMPONENT(GameManager)
 public:
  engine::Ref<engine::GameObject> pnLevelComplete;
  engine::Ref<engine::GameObject> pnGamePlay;
  engine::Ref<engine::GameObject> pnGameOver;
  engine::Ref<engine::GameObject> pnPause;
  engine::Ref<engine::GameObject> nextButton;
  engine::Ref<engine::GameObject> pnPleaseWait;
  engine::Ref<game::LevelManager> levelManager;  // found in the scene when not authored
  engine::Ref<game::FlightView> flightView;
  bool isCompleted = false;
  bool isOver = false;
  engine::Ref<engine::GameObject> levelComp;  // shown for every level but the last
  engine::Ref<engine::GameObject> GameComp;   // shown after the last level
  engine::Ref<engine::GameObject> settingPanel;
  engine::Ref<engine::GameObject> Music;
  engine::Ref<engine::GameObject> ExitPanel;
  int Bullets = 0;  // the bullet reserve after the last bullet reward
  engine::Ref<engine::GameObject> AdsNotAvailable;
  engine::Ref<engine::GameObject> InternetNotAvailable;
  engine::Ref<engine::GameObject> Loading;  // shown while the scene reloads

  static engine::Ref<GameManager> instance;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  // The two ways an attempt ends; the first call of either decides.
  void LevelComplete();
  void GameOver();

  void btn_Next();
  void Btn_next_rc();
  void Btn_skip_Rc();
  void btn_Replay();
  void btn_MainMenu();
  void btn_SkipToLevels();  // the failed level's Skip: choose another level
  void btn_pause();
  void PauseButton_clicked();
  void btn_resume();
  void SettingOn();
  void SetingBack();
  void SoundOn();
  void SoundOff();
  void ExitPanelOn();
  void ExitYes();
  void ExitNo();
  void GiveCoin();
  void GiveBullets(int value2);
  void WatchAddforCoin();
  void WatchAddforBullets(int value3);
  void AdsNotAvai();

  // Losing focus or going to the background pauses a flying game; coming back leaves it paused.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  // True once Next, Replay or Home has started leaving the scene.
  bool leaving() const { return leaving_; }
  int levelCount() const;
  // The interstitials asked for, where from ("level complete Next", ...), in order.
  const std::vector<std::string>& interstitialsAsked() const { return interstitialsAsked_; }

  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  bool leaving_ = false;
  std::vector<std::string> interstitialsAsked_;

  engine::Routine LevelCompleteRoutine();
  engine::Routine GameOverRoutine();
  engine::Routine ReLoadScreen();
  engine::Routine lateMenuGo();
  engine::Routine lateLevelsGo();
  bool BeginLeaving(const char* what);
  bool Flying() const;
  bool Paused() const;
  void HandleKeys();
  void CameraReset();
  void SilenceScene();
  void SetSceneSound(bool on);
  void RequestInterstitial(const char* where);
  void PutAwayTopBanner();
  template <class Arg>
  void SendLevelEvent(void (events_manager::*event)(Arg), const char* name);
  static void Show(const engine::Ref<engine::GameObject>& g, bool on);
  static bool Shown(const engine::Ref<engine::GameObject>& g);
};

}  // namespace game
