/*
 * Draws framed backgrounds for three kinds of banner: small, adaptive and native. The Set...Size
 * methods store a size in pixels and drop the old texture; OnGUI then rebuilds any missing texture
 * whose size is positive, works out its position once and draws it on each pass. A size of zero is
 * therefore what keeps a background off the screen, while a missing texture only means that it
 * must be rebuilt. Update separately watches the safe area, for logging.
 */
#include "game/ads/BannerBgManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Texture2D.h"

namespace game {

namespace Ads = engine::Ads;
using engine::Ads::DpToPixels;

SimDevice BannerBgManager::Sim = SimDevice::None;

BannerBgManager::BannerBgManager() = default;
BannerBgManager::~BannerBgManager() = default;

void BannerBgManager::Describe(engine::Describer& d) {
  d.Field("ScreenSafeArea", ScreenSafeArea);
  d.Field("BannerColor", BannerColor);
  d.Field("bannerBorderColor", bannerBorderColor);
  d.Field("adaptiveColor", adaptiveColor);
  d.Field("adaptiveBorderColor", adaptiveBorderColor);
  d.Field("nativeColor", nativeColor);
  d.Field("nativeBorderColor", nativeBorderColor);
  d.Field("adLabelColor", adLabelColor);
  d.Field("borderWidth", borderWidth);
  d.Field("label_Widht", label_Widht);
  d.Field("label_Height", label_Height);
  d.Field("label_FontSize", label_FontSize);
  d.Field("Logging", Logging);
}

namespace {

float ScreenW() { return static_cast<float>(engine::Screen::width()); }
float ScreenH() { return static_cast<float>(engine::Screen::height()); }

// A filled picture with a frame; `sidesToo` false frames only the top and bottom rows.
std::unique_ptr<engine::Texture2D> Framed(int w, int h, engine::Color fill, engine::Color border, int thickness,
                                          bool sidesToo) {
  // Sizes below 1 are raised to 1, so there is always at least one pixel to fill.
  auto t = std::make_unique<engine::Texture2D>(std::max(1, w), std::max(1, h), fill);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // With a height of 75 and a thickness of 3, rows 0 to 2 and 72 to 74 take the border colour.
      bool edgeRow = y < thickness || y >= t->height() - thickness;
      bool edgeColumn = sidesToo && (x < thickness || x >= t->width() - thickness);
      if (edgeRow || edgeColumn) t->SetPixel(x, y, border);
    }
  t->Apply();
  return t;
}

}  // namespace

// Without an AdsManager this is false, so the fixed default widths apply.
bool BannerBgManager::HasSmartbanner() const { return AdsManager::Instance && AdsManager::Instance->HasSmartbanner; }

// ---- sizes

void BannerBgManager::SetDefaultBannerSize() {
  defaultBannerWidht = bannerWidht = HasSmartbanner() ? ScreenW() : DpToPixels(320);
  defaultBannerHeight = bannerHeight = DpToPixels(55);
}

void BannerBgManager::SetBannerSize(const Ads::BannerView& view) {
  // Dropping the texture makes the next OnGUI build one in the new size and compute its position
  // again.
  bannerTexture.reset();
  bannerWidht = view.GetWidthInPixels();
  bannerHeight = view.GetHeightInPixels();
  // A view that reports zero or less in either dimension gets both defaults, so a background still
  // appears.
  if (bannerWidht <= 0 || bannerHeight <= 0) SetDefaultBannerSize();
}

// The sizes stay, so while showBannerBackground is on the next OnGUI builds the texture again.
// This forces a refresh; it does not hide the background.
void BannerBgManager::DestroyBannerBG() { bannerTexture.reset(); }

void BannerBgManager::SetDefaultAdaptiveBannerSize() {
  engine::Log::Info("1");
  defaultAdaptiveBannerWidht = adaptiveBannerWidht = ScreenW();
  defaultAdaptiveBannerHeight = adaptiveBannerHeight = DpToPixels(35);
}

void BannerBgManager::SetAdaptivBannerSize(const Ads::BannerView& view) {
  engine::Log::Info("2");
  adaptiveTexture.reset();
  adaptiveBannerWidht = view.GetWidthInPixels();
  adaptiveBannerHeight = view.GetHeightInPixels();
  if (adaptiveBannerWidht <= 0 || adaptiveBannerHeight <= 0) SetDefaultAdaptiveBannerSize();
}

void BannerBgManager::DestroyAdaptiveBannerBG() { adaptiveTexture.reset(); }

void BannerBgManager::HideAdaptiveBannerBG() {
  // Zero sizes make OnGUI clear showAdaptiveBg. Dropping the texture alone would only have it
  // rebuilt on the next pass.
  adaptiveBannerWidht = adaptiveBannerHeight = 0;
  DestroyAdaptiveBannerBG();
}

void BannerBgManager::SetDefaultNativeSize() {
  defaultNativeWidht = nativeWidht = HasSmartbanner() ? ScreenW() : DpToPixels(300);
  defaultNativeHeight = nativeHeight = DpToPixels(255);
}

void BannerBgManager::SetNativeSize(const Ads::BannerView& view) {
  nativeTexture.reset();
  nativeWidht = view.GetWidthInPixels();
  nativeHeight = view.GetHeightInPixels();
  if (nativeWidht <= 0 || nativeHeight <= 0) SetDefaultNativeSize();
}

void BannerBgManager::DestroyNativeG() { nativeTexture.reset(); }

// ---- placement

BannerPositionValues BannerBgManager::GetBannerPosition(int position, const engine::Texture2D& texture,
                                                        bool applySafeArea, BannerAdTypes) const {
  using P = Ads::AdPosition;
  int sw = engine::Screen::width(), sh = engine::Screen::height();
  int tw = texture.width(), th = texture.height();
  bool landscape = engine::ScreenFacts::GetOrientation() == engine::ScreenFacts::Orientation::Landscape;
  auto p = static_cast<P>(position);
  BannerPositionValues v;
  bool top = p == P::Top || p == P::TopLeft || p == P::TopRight;
  bool bottom = p == P::Bottom || p == P::BottomLeft || p == P::BottomRight;
  bool right = p == P::TopRight || p == P::BottomRight;
  bool left = p == P::TopLeft || p == P::BottomLeft;
  // On a 1920 pixel wide screen a 350 pixel picture starts at 1570 on the right, 0 on the left and
  // 960 - 175 = 785 in the centre. Positions that name no side are centred.
  if (right)
    v.posX = sw - tw;
  else if (left)
    v.posX = 0;
  else
    v.posX = sw / 2 - tw / 2;
  // In landscape the top position starts 10 pixels above the screen's edge and ignores the safe
  // area. Otherwise it starts at SafeAreaRect.y, which OnGUI must have refreshed before calling
  // this.
  if (top)
    v.posY = landscape ? -10 : (applySafeArea ? static_cast<int>(SafeAreaRect.y) : 0);
  else if (bottom)
    v.posY = sh - th;
  else
    v.posY = sh / 2 - th / 2;
  // In landscape the corners keep a little clear of the screen's rounded edges.
  if (landscape) {
    if (left) v.posX += 5;
    if (right) v.posX -= 5;
    if (bottom) v.posY -= 5;
  }
  // The label sits at the picture's right end: with posX 785, a width of 350 and a label width of
  // 20 it starts at 1115. A smart banner moves it a further 3 + 20 + 15 = 38 pixels left, to 1077.
  v.labelX = v.posX + tw - label_Widht;
  if (HasSmartbanner()) v.labelX -= borderWidth + label_Widht + label_FontSize;
  // For a picture 75 high at posY 1000, the default border and font size give 1000 + 75 - 3 - 15 =
  // 1057.
  v.labelY = v.posY + th - borderWidth - label_FontSize;
  return v;
}

// ---- safe area

engine::Rect BannerBgManager::ReadSafeArea() {
  float w = ScreenW(), h = ScreenH();
  // Fractions of the screen a phone model leaves clear in landscape.
  auto of = [&](float x, float y, float sw, float sh) { return engine::Rect{x * w, y * h, sw * w, sh * h}; };
  // A simulated phone replaces the screen's own safe area, scaled to the current window. For
  // iPhoneX in a window 1218 wide, x is 132 / 2436 * 1218 = 66 and the width is 1086.
  switch (Sim) {
    case SimDevice::iPhoneX: return of(132.f / 2436, 63.f / 1125, 2172.f / 2436, 1062.f / 1125);
    case SimDevice::iPhoneXsMax: return of(132.f / 2688, 63.f / 1242, 2424.f / 2688, 1179.f / 1242);
    case SimDevice::Pixel3XL_LSL: return of(0, 0, 2789.f / 2960, 1);
    case SimDevice::Pixel3XL_LSR: return of(171.f / 2960, 0, 2789.f / 2960, 1);
    case SimDevice::None: break;
  }
  return engine::ScreenFacts::SafeArea();
}

void BannerBgManager::Awake() {
  ConformX = ConformY = false;
  ApplySafeArea();
}

void BannerBgManager::Update() { ApplySafeArea(); }

void BannerBgManager::ApplySafeArea() {
  engine::Rect safe = ReadSafeArea();
  int sw = engine::Screen::width(), sh = engine::Screen::height();
  auto orientation = engine::ScreenFacts::GetOrientation();
  // Update calls this on every run, so the comparison limits the log to real changes of area, size
  // or orientation. Drawing does not depend on these stored values, as OnGUI reads the safe area
  // itself.
  if (safe == LastSafeArea && LastScreenSize[0] == sw && LastScreenSize[1] == sh && orientation == LastOrientation)
    return;
  LastSafeArea = safe;
  LastScreenSize[0] = sw;
  LastScreenSize[1] = sh;
  LastOrientation = orientation;
  if (Logging)
    engine::Log::Info(fmt::format("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                                  gameObject().name(), safe.x, safe.y, safe.width, safe.height, sw, sh));
}

// ---- drawing

void BannerBgManager::OnGUI() {
  if (!AdsManager::Instance || !AdsManager::Instance->showBannerBackground) return;
  const AdsManager& ads = *AdsManager::Instance;
  // The three flags are recomputed from the sizes on each pass, so setting them from outside has
  // no lasting effect.
  showBannerBg = bannerWidht > 0 && bannerHeight > 0;
  showAdaptiveBg = adaptiveBannerWidht > 0 && adaptiveBannerHeight > 0;
  showNativeBg = nativeWidht > 0 && nativeHeight > 0;
  // Must come before the textures are built, because GetBannerPosition reads this field for the
  // top position.
  SafeAreaRect = ReadSafeArea();
  // The total width lost to cut-outs on both sides: 2436 - 2172 = 264 for iPhoneX in a window 2436
  // wide. Only the small banner and its label are moved right by it.
  float shift = ScreenW() - SafeAreaRect.width;

  engine::GUIStyle label;
  label.fontStyle = engine::FontStyle::Bold;
  label.fontSize = label_FontSize;
  label.textColor = adLabelColor;
  // The picture's x and width come from the caller, while its y and the label's base come from the
  // stored position. That lets the adaptive background span the screen whatever its posX.
  auto draw = [&](engine::Texture2D& t, const BannerPositionValues& at, float x, float width, const char* text,
                  float labelDx, float labelDy) {
    engine::GUI::DrawTexture({x, static_cast<float>(at.posY), width, static_cast<float>(t.height())}, &t);
    engine::GUI::Label({at.labelX + labelDx, at.labelY + labelDy, static_cast<float>(label_Widht),
                        static_cast<float>(label_Height)},
                       text, label);
  };

  // The margin is added to the picture only, so a regenerated background keeps its size.
  if (showBannerBg) {
    // The position is cached together with the texture, so a change of smallBanneradPosition or of
    // orientation shows only after the texture has been dropped. The other two kinds work the same
    // way.
    if (!bannerTexture) {
      // A banner of 320 by 55 pixels gets a picture of 350 by 75.
      bannerTexture = Framed(static_cast<int>(bannerWidht) + kMarginX, static_cast<int>(bannerHeight) + kMarginY,
                             BannerColor, bannerBorderColor, borderWidth, true);
      bannerPos = GetBannerPosition(ads.smallBanneradPosition, *bannerTexture, true, BannerAdTypes::BANNER);
    }
    draw(*bannerTexture, bannerPos, bannerPos.posX + shift, static_cast<float>(bannerTexture->width()), "AD", shift, 4);
  }
  if (showAdaptiveBg) {
    if (!adaptiveTexture) {
      // This picture is as wide as the screen, so only its top and bottom rows are framed.
      adaptiveTexture = Framed(engine::Screen::width(), static_cast<int>(adaptiveBannerHeight) + kMarginX,
                               adaptiveColor, adaptiveBorderColor, borderWidth, false);
      adaptivePos = GetBannerPosition(ads.adeptiveBanneradPosition, *adaptiveTexture, true, BannerAdTypes::ADAPTIVE);
    }
    draw(*adaptiveTexture, adaptivePos, 0, ScreenW(), "AD", 0, 0);
  }
  if (showNativeBg) {
    if (!nativeTexture) {
      nativeTexture = Framed(static_cast<int>(nativeWidht) + kMarginX, static_cast<int>(nativeHeight) + kMarginY,
                             nativeColor, nativeBorderColor, borderWidth, true);
      nativePos = GetBannerPosition(ads.bigBanneradPosition, *nativeTexture, true, BannerAdTypes::NATIVE);
    }
    draw(*nativeTexture, nativePos, static_cast<float>(nativePos.posX), static_cast<float>(nativeTexture->width()),
         "ADVERTISEMENT", -350, -4);
  }
}

}  // namespace game
