#pragma once
// An adaptive banner across the top of the screen, requested on its own (not through
// the orchestrator) while the stored "banner" is 0.
#include <memory>

#include "engine/core/Object.h"
#include "engine/services/Adverts.h"

namespace game {

class NewMonoBehaviour : public engine::Component {
  VORNAL_COMPONENT(NewMonoBehaviour)
 public:
  static engine::Ref<NewMonoBehaviour> Instance;
  std::unique_ptr<engine::Ads::BannerView> bannerView;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void showAdaptive();
  void RequestBanner();
  void hideBanner();
};

}  // namespace game
