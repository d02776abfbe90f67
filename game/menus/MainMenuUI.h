#pragma once
// The main menu's controller: its buttons call these operations. It switches the
// panels, plays the click, starts the way into the missions, asks for adverts at a
// few buttons, opens the outside links and animates the jet's statistic bars.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Slider;
}  // namespace engine

namespace game {

class MainMenuUI : public engine::Component {
  VORNAL_COMPONENT(MainMenuUI)
 public:
  engine::AssetRef BtnClickClip{"sound"};

 private:
  engine::Ref<engine::AudioSource> srcBtnClick;  // made on this object when the menu comes alive

 public:
  engine::Ref<engine::GameObject> MainMenuPanel;
  engine::Ref<engine::GameObject> Missions1;
  engine::Ref<engine::GameObject> Missions2;
  engine::Ref<engine::GameObject> Missions3;
  engine::Ref<engine::GameObject> TrackPad;
  engine::Ref<engine::GameObject> settingPanel;
  engine::Ref<engine::GameObject> ExitPanel;
  engine::Ref<engine::GameObject> modeselection;
  engine::Ref<engine::GameObject> PlayButton;
  engine::Ref<engine::GameObject> AdsNotAvailable;
  engine::Ref<engine::GameObject> InternetNotAvailabe;
  static int numbers;
  static engine::Ref<MainMenuUI> instance;
  std::vector<float> health;
  std::vector<float> efficiency;
  std::vector<float> speed;
  std::vector<float> radar;
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<engine::Slider> radrSlider;
  engine::Ref<engine::Slider> EfficiencySlider;
  engine::Ref<engine::Slider> SpeedSlider;
  engine::Ref<engine::GameObject> Loading;

  static constexpr float kPlayDelay = 2.0f;
  static constexpr float kLoadingOverlaySeconds = 7.0f;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  void btn_Play();
  void PlaySound();
  void btn_More_Fun();
  void privacy_button();
  void btn_rate_Now();
  void BacktoMenu();
  void BackToMENU();
  void Selectionback();
  void JetSelec();
  void PLayMode();
  void ModeBack();
  void Bullets_Pane();
  void Diamond_Pane();
  void Coin_Pane();
  void Missiles_Pane();
  void SettingOn();
  void SetingBack();
  void ExitPanelOn();
  void ExitButtonAdWithConfig();
  void ExitYes();
  void ExitNo();
  void LevelBack();
  void adnotavailable();
  void InternetnotAVAIL();
  void BackFromAdsPanel();
  void IntersitalAd();
  void JetSelectionNextAdWithConfig();
  void Loadding();

  // Where the play path leads: level selection once the game has it, else straight
  // into combat.
  static std::string PlayScene();

 private:
  void CloseCurrencyPanel();
  void HideMissions();
  engine::Routine GotoPlay();
  engine::Routine LoadingScreen();
};

}  // namespace game
