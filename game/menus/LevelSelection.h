#pragma once
// The level selection screen: 24 level buttons in three bands of eight, which of them
// are open, the highlight of the chosen one, storing the choice and the way into combat.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Button;
}  // namespace engine

namespace game {

class LevelSelection : public engine::Component {
  VORNAL_COMPONENT(LevelSelection)
 public:
  static constexpr int kLevelCount = 24;
  static constexpr int kBandSize = 8;
  static constexpr float kCombatDelay = 7.0f;  // the loading overlay's time before combat
  static constexpr float kBackDelay = 0.5f;

  engine::AssetRef BtnClickClip{"sound"};

 private:
  engine::Ref<engine::AudioSource> srcBtnClick;  // made on this object by mystart

 public:
  std::vector<engine::Ref<engine::Button>> levels;  // index = level - 1; each has a child "lock"
  engine::Ref<engine::GameObject> unlockBtn;
  engine::AssetRef lockSprite{"texture"};
  bool multipleLocks = false;
  std::vector<engine::AssetRef> multipleLockSprite;  // index = level - 1; set at 8 and 16: levels 9 and 17 open
  engine::Ref<engine::GameObject> myRewardBtn;
  engine::Ref<engine::GameObject> music;
  engine::Ref<engine::GameObject> startmission;
  int mylevelselect = 0;  // the chosen level, 0 until one is chosen
  std::array<engine::Ref<engine::GameObject>, kLevelCount> Select;  // "Select1" ... "Select24"
  static engine::Ref<LevelSelection> instance;
  engine::Ref<engine::GameObject> loading;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void Update() override;

  void mystart();
  void Selection();
  void btnSelectLevel(int levelNum);
  void playbutton();
  void btn_back();
  // Only starts the busy indicator, so the start-up screen may call it with no selection alive.
  static void startDialog();
  void unlockWithAd();
  void SelectLeve();
  void StartLoadLoading();

  // Whether level L's button is open now (enabled).
  bool IsOpen(int level) const;

  // A list shorter than the 24 levels is a content error.
  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  void Open(int level);
  void LockButton(int index);
  void ApplyGroupRules();
  void OpenBand(int from, int to);
  engine::Routine Loadd();
  engine::Routine Backtomenu();
  engine::Routine LoadLoading();
};

}  // namespace game
