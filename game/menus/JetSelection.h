#pragma once
// The hangar panel of the menu: browse the five jets one at a time, buy a locked one
// with coins or win it with a rewarded advert, and fly an owned one.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class JetSelection : public engine::Component {
  VORNAL_COMPONENT(JetSelection)
 public:
  static constexpr int kJetCount = 5;
  static constexpr float kNoticeSeconds = 222.5f;

  static engine::Ref<JetSelection> instance;  // not set: the reward path searches the scene
  std::vector<engine::Ref<engine::GameObject>> jets;  // one preview per jet, in jet order
  std::vector<int> jetsPrice;                         // coins, same order
  engine::Ref<engine::GameObject> buyButton;
  engine::Ref<engine::GameObject> rewardButton;
  engine::Ref<engine::GameObject> selectButton;
  engine::Ref<engine::GameObject> notEnoughCoins;
  engine::Ref<engine::Text> jetPriceText;
  int currentJet = 0;  // browse position; lives with the panel
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> previousButton;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void LockUnlocking(int index);
  void NextJet();
  void BackJet();
  void BuyJet();
  void RewardJet();
  void NotEnough();

  // The jet on show (the last LockUnlocking), for the statistics beside it.
  int shownJet() const { return shownJet_; }
  static bool Owned(int jet);
  // The stored "SelectedJet" as a jet index: one outside 0..4 reads as 0 (logged, store kept).
  static int StoredSelection();

  static void Validate(engine::GameObject& g, std::vector<std::string>& errors);

 private:
  // "SelectedJet" and the jet the combat scene flies move together.
  static void Select(int jet);
  void ShowOwnedButtons();
  engine::Routine NoticeFor();
  int shownJet_ = 0;
};

}  // namespace game
