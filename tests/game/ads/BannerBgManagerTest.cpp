/*
 * Checks the backgrounds drawn behind banner adverts: the size each kind gets, where the picture
 * and its label go, and when a background appears or goes away. The fixture links one
 * game::BannerBgManager to the advert orchestrator, so a test can call the manager directly, or
 * call the orchestrator and read what that did to the manager's fields. The expected pixel numbers
 * assume a 1280 by 720 screen at two pixels a dp. A newly requested banner needs time to arrive,
 * so tests let a second pass before counting it.
 */
#include "game/ads/BannerBgManager.h"

#include "engine/ui/Texture2D.h"
#include "game/ads/AdmobBigBannerAd.h"
#include "game/ads/NewMonoBehaviour.h"
#include "game/core/Keys.h"
#include "tests/game/ads/AdsFixture.h"

namespace adstest {
namespace {

using Fill = Ads::Fill;

class BannerBgManagerTest : public AdsWorld {
 protected:
  void SetUp() override {
    AdsWorld::SetUp();
    engine::ScreenFacts::SetReportedDpi(320);  // two pixels a dp
    services_ = MakeServices();
    engine::GameObject* g = Make("BannerBackground");
    bg_ = g->AddComponent<game::BannerBgManager>();
    Enter(g);
    // Linked by hand: the orchestrator reaches its background through this field, so the tests
    // that go through services_.ads depend on it.
    services_.ads->bannerBGScript = bg_;
  }
  Services services_;
  game::BannerBgManager* bg_ = nullptr;
};

// Each row names a setter and the two fields it fills, as member pointers, so one loop covers all
// three kinds. Smart banners change the width alone: the native background goes from 600 by 510 to
// 1280 by 510. The adaptive one spans the screen without them.
TEST_F(BannerBgManagerTest, DefaultSizesAreInDpAndSpanTheScreenWithSmartBanners) {
  struct Case {
    bool smart;
    void (*set)(game::BannerBgManager&);
    float game::BannerBgManager::*width;
    float game::BannerBgManager::*height;
    float w, h;
  } cases[] = {
      {false, [](game::BannerBgManager& b) { b.SetDefaultBannerSize(); }, &game::BannerBgManager::bannerWidht, &game::BannerBgManager::bannerHeight, 640, 110},
      {true, [](game::BannerBgManager& b) { b.SetDefaultBannerSize(); }, &game::BannerBgManager::bannerWidht, &game::BannerBgManager::bannerHeight, 1280, 110},
      {false, [](game::BannerBgManager& b) { b.SetDefaultAdaptiveBannerSize(); }, &game::BannerBgManager::adaptiveBannerWidht, &game::BannerBgManager::adaptiveBannerHeight, 1280, 70},
      {false, [](game::BannerBgManager& b) { b.SetDefaultNativeSize(); }, &game::BannerBgManager::nativeWidht, &game::BannerBgManager::nativeHeight, 600, 510},
      {true, [](game::BannerBgManager& b) { b.SetDefaultNativeSize(); }, &game::BannerBgManager::nativeWidht, &game::BannerBgManager::nativeHeight, 1280, 510},
  };
  for (const Case& c : cases) {
    services_.ads->HasSmartbanner = c.smart;
    c.set(*bg_);
    EXPECT_FLOAT_EQ(bg_->*c.width, c.w);
    EXPECT_FLOAT_EQ(bg_->*c.height, c.h);
  }
  EXPECT_FLOAT_EQ(bg_->defaultNativeWidht, 1280);
}

TEST_F(BannerBgManagerTest, AViewWithNoHeightFallsBackToTheDefaultSize) {
  // A width without a height is not used: 320 dp by 0 gives the default 640 by 110. The 300 by 250
  // rectangle keeps its own size, 600 by 500, and those 500 pixels against the default 510 tell
  // the two paths apart.
  Ads::BannerView view("unit", {320, 0}, Ads::AdPosition::Top);
  bg_->SetBannerSize(view);
  EXPECT_FLOAT_EQ(bg_->bannerWidht, 640);
  EXPECT_FLOAT_EQ(bg_->bannerHeight, 110);
  Ads::BannerView real("unit", Ads::AdSize::MediumRectangle(), Ads::AdPosition::Top);
  bg_->SetNativeSize(real);
  EXPECT_FLOAT_EQ(bg_->nativeWidht, 600);
  EXPECT_FLOAT_EQ(bg_->nativeHeight, 500);
}

TEST_F(BannerBgManagerTest, PositionsFollowTheBannerPositionAndTheLabelSitsInTheCorner) {
  // With a 200 by 80 picture the centre is x = (1280 - 200) / 2 = 540 and y = (720 - 80) / 2 =
  // 320. Right is 1280 - 200 - 5 = 1075 and bottom is 720 - 80 - 5 = 635, while the top rows start
  // 10 pixels above the screen.
  engine::Texture2D picture(200, 80);
  struct Case {
    Ads::AdPosition at;
    int x, y;
  } cases[] = {
      {Ads::AdPosition::Top, 540, -10},          {Ads::AdPosition::Bottom, 540, 635},
      {Ads::AdPosition::Center, 540, 320},       {Ads::AdPosition::TopRight, 1075, -10},
      {Ads::AdPosition::BottomRight, 1075, 635}, {Ads::AdPosition::TopLeft, 5, -10},
      {Ads::AdPosition::BottomLeft, 5, 635},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.at));
    auto v = bg_->GetBannerPosition(int(c.at), picture, true, game::BannerAdTypes::BANNER);
    EXPECT_EQ(v.posX, c.x);
    EXPECT_EQ(v.posY, c.y);
    // The label is measured from the picture's far corner, so it moves with it: for Top, x is 540
    // + 200 - 20 = 720 and y is -10 + 80 - 18 = 52.
    EXPECT_EQ(v.labelX, c.x + 200 - 20);
    EXPECT_EQ(v.labelY, c.y + 80 - 3 - 15);
  }
  // Smart banners shift the label 38 pixels further left, here from 720 to 682. The flag is set
  // after the loop because the rows above expect no shift.
  services_.ads->HasSmartbanner = true;
  auto v = bg_->GetBannerPosition(int(Ads::AdPosition::Top), picture, true, game::BannerAdTypes::BANNER);
  EXPECT_EQ(v.labelX, 540 + 200 - 20 - (3 + 20 + 15));
}

// Each regeneration draws the stored size plus the margin, so a background does not grow.
TEST_F(BannerBgManagerTest, ABackgroundGeneratedAgainKeepsItsSize) {
  bg_->SetDefaultBannerSize();
  bg_->SetDefaultNativeSize();
  // Repeating exposes a margin written back into the stored size: if bannerWidht grew by 30 a
  // round, the second texture would be 700 wide instead of 670.
  for (int i = 0; i < 3; ++i) {
    bg_->OnGUI();
    ASSERT_TRUE(bg_->bannerTexture && bg_->nativeTexture);
    EXPECT_EQ(bg_->bannerTexture->width(), 640 + 30);
    EXPECT_EQ(bg_->bannerTexture->height(), 110 + 20);
    EXPECT_EQ(bg_->nativeTexture->width(), 600 + 30);
    EXPECT_FLOAT_EQ(bg_->bannerWidht, 640);
    bg_->DestroyBannerBG();
    bg_->DestroyNativeG();
    EXPECT_FALSE(bg_->bannerTexture);
  }
}

TEST_F(BannerBgManagerTest, NothingIsDrawnWhileTheOrchestratorKeepsBackgroundsOff) {
  services_.ads->showBannerBackground = false;
  // The size is valid here, so the orchestrator's switch is the one thing that keeps OnGUI from
  // making a texture.
  bg_->SetDefaultBannerSize();
  bg_->OnGUI();
  EXPECT_FALSE(bg_->bannerTexture);
  EXPECT_FALSE(bg_->showBannerBg);
}

TEST_F(BannerBgManagerTest, TheOrchestratorsBannersSizeTheirBackgrounds) {
  services_.ads->TopAdeptiveBanner();
  EXPECT_FLOAT_EQ(bg_->adaptiveBannerWidht, 1280);
  // 1280 pixels are 640 dp at this density, hence the argument; the height comes back in dp and is
  // converted before comparing.
  EXPECT_FLOAT_EQ(bg_->adaptiveBannerHeight, Ads::DpToPixels(Ads::AdSize::AnchoredAdaptive(640).height));
  services_.ads->Show_Big_Banner();
  // Read before any time passes, so the background is sized on request, with the default 510 and
  // not the rectangle's own 500.
  EXPECT_FLOAT_EQ(bg_->nativeHeight, 510);
  Seconds(1);
  auto banners = Ads::Banners();
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_FLOAT_EQ(banners[1].x, 0);
  EXPECT_FLOAT_EQ(banners[1].y, 720 - 500) << "the rectangle sits bottom-left";
  services_.ads->DestorybIGBanner();
  EXPECT_EQ(Ads::Banners().size(), 1u);

  // No network: the banner is asked for, its background is not sized.
  Ads::SetReachable(false);
  // The first call left a height here; zeroing it lets the check below tell "not written" from
  // "written with the same value".
  bg_->adaptiveBannerHeight = 0;
  services_.ads->TopAdeptiveBanner();
  EXPECT_FLOAT_EQ(bg_->adaptiveBannerHeight, 0);
}

// The top banner's frame shows only round a banner: from the primary network, else the
// second network's in its place; when neither has one there is no empty "AD" box.
TEST_F(BannerBgManagerTest, TheTopBannersFrameGoesWhenNeitherNetworkHasABanner) {
  struct Case {
    Fill primary, second;
    bool framed;
  } cases[] = {
      {Fill::Fill, Fill::Empty, true},
      {Fill::Empty, Fill::Fill, true},
      {Fill::Empty, Fill::Empty, false},
      {Fill::Fail, Fill::Fail, false},
  };
  // The cases share one world, so the second row's count of 1 also shows that the first row's
  // banner was replaced, and the third row's 0 that nothing stays behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.primary) << "/" << int(c.second));
    Ads::SetScript(Ads::Network::Primary, {c.primary, 0.2f});
    Ads::SetScript(Ads::Network::Second, {c.second, 0.2f});
    services_.ads->TopAdeptiveBanner();
    Seconds(1);
    bg_->OnGUI();
    EXPECT_EQ(bg_->showAdaptiveBg, c.framed);
    EXPECT_EQ(Ads::Banners().size(), c.framed ? 1u : 0u);
  }
}

}  // namespace
}  // namespace adstest

namespace adstest {
namespace {

// The medium rectangle shows while its panel does; the top banner only while "banner" is 0.
TEST_F(BannerBgManagerTest, TheRectangleFollowsItsPanelAndTheTopBannerTheStoredSwitch) {
  engine::GameObject* panel = Make("Panel");
  auto* big = panel->AddComponent<game::AdmobBigBannerAd>();
  // Set before the panel enters, so the position is already there when the component hands it to
  // the orchestrator.
  big->adPosition = int(Ads::AdPosition::TopRight);
  Enter(panel);
  Seconds(1);
  EXPECT_EQ(services_.ads->bigBanneradPosition, int(Ads::AdPosition::TopRight));
  ASSERT_EQ(Ads::Banners().size(), 1u);
  EXPECT_FLOAT_EQ(Ads::Banners()[0].width, 600);
  // No frame runs between hiding the panel and the checks: the banner must go at once.
  panel->SetActive(false);
  EXPECT_TRUE(Ads::Banners().empty());
  EXPECT_FALSE(bg_->nativeTexture);

  for (int stored : {1, 0}) {
    engine::SettingsStore::Get().SetInt(game::Keys::Banner, stored);
    engine::GameObject* top = Make("Top");
    auto* own = top->AddComponent<game::NewMonoBehaviour>();
    Enter(top);
    Seconds(1);
    EXPECT_EQ(own->bannerView != nullptr, stored == 0);
  }
  // One in all: the rectangle went with its panel, the stored 1 made none and the stored 0 made
  // this one.
  ASSERT_EQ(Ads::Banners().size(), 1u);
  EXPECT_FLOAT_EQ(Ads::Banners()[0].y, 0);
  EXPECT_FLOAT_EQ(Ads::Banners()[0].width, 1280);
}

}  // namespace
}  // namespace adstest
