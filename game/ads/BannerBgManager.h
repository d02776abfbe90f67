#pragma once
// Draws a coloured, bordered background with an "AD" label behind the orchestrator's
// banners, in the GUI pass, keeping clear of the screen's cut-outs.
#include <memory>

#include "engine/core/Object.h"
#include "engine/services/ScreenFacts.h"
#include "game/ads/AdsManager.h"

namespace engine {
class Texture2D;
}

namespace game {

// Top-left of a background and of its label, in pixels from the screen's top-left.
struct BannerPositionValues {
  int posX = 0, posY = 0, labelX = 0, labelY = 0;
};

// A simulated phone for checking the layout on a desktop.
enum class SimDevice { None = 0, iPhoneX = 1, iPhoneXsMax = 2, Pixel3XL_LSL = 3, Pixel3XL_LSR = 4 };

class BannerBgManager : public engine::Component {
  VORNAL_COMPONENT(BannerBgManager)
 public:
  // The safe rectangle comes from the screen facts; the object is kept for authoring.
  engine::Ref<engine::GameObject> ScreenSafeArea;
  engine::Rect SafeAreaRect;
  std::unique_ptr<engine::Texture2D> adaptiveTexture, bannerTexture, nativeTexture;
  engine::Color BannerColor{0.08f, 0.11f, 0.18f, 1};
  engine::Color bannerBorderColor{0.96f, 0.62f, 0.04f, 1};
  engine::Color adaptiveColor{0.08f, 0.11f, 0.18f, 1};
  engine::Color adaptiveBorderColor{0.96f, 0.62f, 0.04f, 1};
  engine::Color nativeColor{0.08f, 0.11f, 0.18f, 1};
  engine::Color nativeBorderColor{0.96f, 0.62f, 0.04f, 1};
  engine::Color adLabelColor{0.96f, 0.62f, 0.04f, 1};
  bool showBannerBg = false, showAdaptiveBg = false, showNativeBg = false;
  float bannerWidht = 0, bannerHeight = 0, adaptiveBannerWidht = 0, adaptiveBannerHeight = 0, nativeWidht = 0,
        nativeHeight = 0;
  float defaultBannerWidht = 0, defaultBannerHeight = 0, defaultAdaptiveBannerWidht = 0,
        defaultAdaptiveBannerHeight = 0, defaultNativeWidht = 0, defaultNativeHeight = 0;
  int borderWidth = 3;
  int label_Widht = 20, label_Height = 20;
  int label_FontSize = 15;
  BannerPositionValues bannerPos, adaptivePos, nativePos;
  static SimDevice Sim;
  engine::Rect LastSafeArea;
  int LastScreenSize[2] = {0, 0};
  engine::ScreenFacts::Orientation LastOrientation = engine::ScreenFacts::Orientation::Landscape;
  bool ConformX = true, ConformY = true, Logging = false;

  // The background is this much larger than its banner, on each regeneration.
  static constexpr int kMarginX = 30, kMarginY = 20;

  BannerBgManager();
  ~BannerBgManager() override;
  void Describe(engine::Describer& d) override;
  void Awake() override;
  void Update() override;
  void OnGUI() override;

  void SetDefaultBannerSize();
  void SetBannerSize(const engine::Ads::BannerView& view);
  void DestroyBannerBG();
  void SetDefaultAdaptiveBannerSize();
  void SetAdaptivBannerSize(const engine::Ads::BannerView& view);
  void DestroyAdaptiveBannerBG();
  // No adaptive banner came: no frame for it either, until one is sized again.
  void HideAdaptiveBannerBG();
  void SetDefaultNativeSize();
  void SetNativeSize(const engine::Ads::BannerView& view);
  void DestroyNativeG();
  BannerPositionValues GetBannerPosition(int position, const engine::Texture2D& texture, bool applySafeArea,
                                         BannerAdTypes type) const;

  // The safe area of the simulated phone, or the screen's own.
  static engine::Rect ReadSafeArea();

 private:
  void ApplySafeArea();
  bool HasSmartbanner() const;
};

}  // namespace game
