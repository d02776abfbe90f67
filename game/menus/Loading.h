#pragma once
// The start-up screen: the privacy notice on the first run, then a bar that fills in
// a hundred frames and opens the main menu.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class Loading : public engine::Component {
  VORNAL_COMPONENT(Loading)
 public:
  static engine::Ref<Loading> instance;

  engine::Ref<engine::Image> imgLoading;
  float fillMount = 0.0f;
  engine::Ref<engine::Text> txtLoading;
  engine::Ref<engine::GameObject> privacyPanel;
  engine::Ref<engine::GameObject> loadingPanel;

  static constexpr int kFillFrames = 100;

  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Start() override;

  // The accept button of the notice.
  void privacyOk();
  // Starts the fill again from empty (also after an app-open advert). A fill that is
  // running stops first, and nothing restarts before the notice is accepted.
  void myCo();
  // The notice's link to the full policy (a build setting).
  void privacyPolicy();
  bool NoticeAccepted() const { return accepted_; }

  // What the label shows for a fill: "100%" once past 0.97, else the whole percent.
  static std::string Percent(float fill);

 private:
  void ShowNotice();
  engine::Routine coDelay();
  engine::Routine delayFillMount();

  bool accepted_ = false;
};

}  // namespace game
