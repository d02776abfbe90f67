#pragma once
// A medium-rectangle banner shown while its panel is: enabling the panel asks the
// orchestrator for it, disabling takes it away.
#include "engine/core/Object.h"
#include "engine/services/Adverts.h"

namespace game {

class AdmobBigBannerAd : public engine::Component {
  VORNAL_COMPONENT(AdmobBigBannerAd)
 public:
  int adPosition = 4;   // where its background goes (the rectangle itself sits bottom-left)
  int bannerstyle = 2;  // adsize: banner 0, smartbanner 1, bigbanner 2
  engine::Ads::AdSize size = engine::Ads::AdSize::MediumRectangle();
  static engine::Ref<AdmobBigBannerAd> instance;

  void Describe(engine::Describer& d) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void setBannerSize();
  void BigBanner();
};

}  // namespace game
