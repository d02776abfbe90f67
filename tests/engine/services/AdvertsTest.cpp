/*
 * Drives interstitials, rewarded adverts, banners and a second network with frames of fixed
 * length, so latencies and watch times pass by frame count and not by the wall clock. Loading,
 * showing and closing act on the advert state, while the notices about them are heard on a later
 * frame, so the tests run a frame before they read what was heard. Advert and sound state is
 * shared by the whole process, so the fixture resets it around each test.
 */
#include "engine/services/Adverts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/services/ScreenFacts.h"
#include "engine/services/Services.h"

namespace {

namespace Ads = engine::Ads;

class AdvertsTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterInput();
    engine::RegisterServices();
    engine::World::Get().Clear();
    engine::Input::Reset();
    engine::Time::Reset();
    engine::Screen::SetSize(1280, 720);
    engine::ScreenFacts::Reset();
    Ads::Reset();
    Ads::SetPromotions({});
    engine::Audio::PauseAll(false);
  }
  void TearDown() override {
    engine::World::Get().Clear();
    Ads::Reset();
    engine::ScreenFacts::Reset();
    engine::Audio::PauseAll(false);
  }
  static void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) engine::Engine::RunFrame(dt);
  }
  // Adding 0.5 rounds to the nearest frame count, since a float division can land just under a
  // whole number: 0.9 s gives 18 frames and 1.2 s gives 24.
  static void Seconds(float s) { Frames(static_cast<int>(s / 0.05f + 0.5f)); }
};

TEST_F(AdvertsTest, NoticesArriveOnTheMainThreadQueueNeverInsideTheCall) {
  // With no latency the answer is due at once, so the empty list after LoadAd shows that it still
  // waits for the next frame.
  Ads::SetScript(Ads::Network::Primary, {Ads::Fill::Fill, 0});
  Ads::InterstitialAd ad("unit");
  std::vector<std::string> heard;
  ad.events.loaded = [&] { heard.push_back("loaded"); };
  ad.events.opened = [&] { heard.push_back("opened"); };
  ad.events.closed = [&] { heard.push_back("closed"); };
  ad.LoadAd();
  EXPECT_TRUE(heard.empty());
  Frames(1);
  ASSERT_EQ(heard, std::vector<std::string>{"loaded"});
  ad.Show();
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::Interstitial);
  Frames(1);
  EXPECT_EQ(heard.back(), "opened");
  EXPECT_FALSE(Ads::CloseShowing()) << "not before it may be closed";
  Seconds(Ads::CurrentTiming().interstitialClosableAfter);
  ASSERT_TRUE(Ads::CloseShowing());
  EXPECT_EQ(heard.back(), "opened");
  Frames(1);
  EXPECT_EQ(heard.back(), "closed");
  EXPECT_FALSE(ad.IsLoaded()) << "an interstitial shows once";
}

TEST_F(AdvertsTest, EscapeClosesTheAdvertOnceItMayBeClosed) {
  Ads::InterstitialAd ad("unit");
  ad.LoadAd();
  Seconds(1);
  ad.Show();
  // The key is held for one frame and released in the next, so the second call counts as a new
  // press.
  auto press = [] {
    engine::Input::ScriptKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Input::ScriptKey(engine::KeyCode::Escape, false);
    Frames(1);
  };
  press();
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::Interstitial);
  Seconds(Ads::CurrentTiming().interstitialClosableAfter);
  press();
  EXPECT_EQ(Ads::CurrentlyShowing(), Ads::Showing::None);
}

TEST_F(AdvertsTest, EachScriptedOutcomeAnswersAfterTheLatency) {
  struct Case {
    Ads::Fill fill;
    bool online;
    const char* error;
  } cases[] = {
      {Ads::Fill::Fill, true, ""},
      {Ads::Fill::Empty, true, "No fill"},
      {Ads::Fill::Fail, true, "Internal error: the request failed"},
      {Ads::Fill::Fill, false, "Network error: the device is offline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Ads::Reset();
    Ads::SetScript(Ads::Network::Primary, {c.fill, 1.0f});
    Ads::SetReachable(c.online);
    Ads::RewardedAd ad("unit");
    std::string answer = "none";
    ad.events.loaded = [&] { answer = ""; };
    ad.events.failedToLoad = [&](const std::string& m) { answer = m; };
    ad.LoadAd();
    // The latency of 1 s is 20 frames: 18 have run at the first check and 22 at the second, so the
    // answer must fall between them.
    Seconds(0.9f);
    EXPECT_EQ(answer, "none");
    Seconds(0.2f);
    EXPECT_EQ(answer, c.error);
    EXPECT_EQ(ad.IsLoaded(), c.error == std::string());
  }
}

TEST_F(AdvertsTest, ARewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
  Ads::SetTiming({5, 2, 3});
  // At 0.05 s a frame, 1.0 s is 20 frames and 2.2 s is 44, on either side of the 2 seconds used in
  // the reward check. Closing is allowed in both passes, so the reward alone differs.
  for (float watch : {1.0f, 2.2f}) {
    SCOPED_TRACE(watch);
    Ads::RewardedAd ad("unit");
    int earned = 0, closed = 0;
    ad.events.earned = [&](const std::string&, double) { ++earned; };
    ad.events.closed = [&] { ++closed; };
    ad.LoadAd();
    Seconds(1);
    ad.Show();
    Seconds(watch);
    ASSERT_TRUE(Ads::CloseShowing());
    Frames(1);
    EXPECT_EQ(earned, watch > 2 ? 1 : 0);
    EXPECT_EQ(closed, 1);
  }
}

// Records each notice as one line of text, so a test compares placement and outcome together. Show
// is given its address, so it must outlive the frames that deliver the notices.
struct Completion : Ads::ShowListener {
  std::vector<std::string> heard;
  void OnShowFailure(const std::string& p, const std::string& e, const std::string&) override {
    heard.push_back("failure " + p + " " + e);
  }
  void OnShowStart(const std::string& p) override { heard.push_back("start " + p); }
  void OnShowClick(const std::string& p) override { heard.push_back("click " + p); }
  void OnShowComplete(const std::string& p, Ads::ShowCompletionState s) override {
    heard.push_back("complete " + p + (s == Ads::ShowCompletionState::Completed ? " completed" : " skipped"));
  }
};

TEST_F(AdvertsTest, TheSecondNetworkShowsLoadedPlacementsAndSaysHowTheyEnded) {
  Ads::SetTiming({5, 2, 3});
  Completion listener;
  Ads::Second::Show("Rewarded_Android", &listener);
  Frames(1);
  EXPECT_EQ(listener.heard.back(), "failure Rewarded_Android NOT_INITIALIZED");
  Ads::Second::Load("Rewarded_Android");  // waits for the network to start
  Ads::Second::Initialize("game", true);
  Seconds(1.2f);
  ASSERT_TRUE(Ads::Second::IsLoaded("Rewarded_Android"));
  Ads::Second::Show("Rewarded_Android", &listener);
  Frames(1);
  EXPECT_EQ(listener.heard.back(), "start Rewarded_Android");
  Seconds(1);
  ASSERT_TRUE(Ads::CloseShowing());
  Frames(1);
  EXPECT_EQ(listener.heard.back(), "complete Rewarded_Android skipped");
  EXPECT_FALSE(Ads::Second::IsLoaded("Rewarded_Android"));
  // The earlier show used up the load, so a second Show without a new Load is refused. The refusal
  // comes as a notice one frame later.
  Ads::Second::Show("Rewarded_Android", &listener);
  Frames(1);
  EXPECT_EQ(listener.heard.back(), "failure Rewarded_Android NOT_READY");
}

TEST_F(AdvertsTest, SoundWaitsWhileAFullScreenAdvertShows) {
  // In the second pass the sound is already paused: closing must put back the earlier state, not
  // simply resume. No frame runs before either check, so the pause must change inside Show and
  // CloseShowing themselves.
  for (bool pausedBefore : {false, true}) {
    engine::Audio::PauseAll(pausedBefore);
    Ads::InterstitialAd ad("unit");
    ad.LoadAd();
    Seconds(1);
    ad.Show();
    EXPECT_TRUE(engine::Audio::Paused());
    Seconds(Ads::CurrentTiming().interstitialClosableAfter + 0.1f);
    ASSERT_TRUE(Ads::CloseShowing());
    EXPECT_EQ(engine::Audio::Paused(), pausedBefore);
  }
}

TEST_F(AdvertsTest, BannersArePlacedInDpAtTheSevenPositions) {
  // 240 dpi is 1.5 pixels per dp (240 / 160), so the 320x50 dp banner becomes 480x75 pixels. On
  // the 1280x720 screen the right-hand x is 1280 - 480 = 800, the bottom y is 720 - 75 = 645, and
  // the centre is half of each, 400 and 322.5.
  engine::ScreenFacts::SetReportedDpi(240);
  struct Case {
    Ads::AdPosition at;
    float x, y;
  } cases[] = {
      {Ads::AdPosition::Top, 400, 0},       {Ads::AdPosition::Bottom, 400, 645},   {Ads::AdPosition::TopLeft, 0, 0},
      {Ads::AdPosition::TopRight, 800, 0},  {Ads::AdPosition::BottomLeft, 0, 645}, {Ads::AdPosition::BottomRight, 800, 645},
      {Ads::AdPosition::Center, 400, 322.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.at));
    Ads::BannerView view("unit", Ads::AdSize::Banner(), c.at);
    EXPECT_FLOAT_EQ(view.GetWidthInPixels(), 480);
    EXPECT_FLOAT_EQ(view.GetHeightInPixels(), 75);
    EXPECT_TRUE(Ads::Banners().empty()) << "nothing shows before it has loaded";
    view.LoadAd();
    Seconds(1);
    auto on = Ads::Banners();
    // Exactly one banner also shows that the view of the previous pass left the list when it was
    // destroyed.
    ASSERT_EQ(on.size(), 1u);
    EXPECT_FLOAT_EQ(on[0].x, c.x);
    EXPECT_FLOAT_EQ(on[0].y, c.y);
  }
  EXPECT_TRUE(Ads::Banners().empty()) << "a destroyed banner goes";
  EXPECT_EQ(Ads::AdSize::SmartBanner().width, Ads::AdSize::kFullWidth);
  EXPECT_EQ(Ads::AdSize::MediumRectangle(), (Ads::AdSize{300, 250}));
}

TEST_F(AdvertsTest, TheScriptFileSetsEachNetworkAndABadValueIsNamedAndKept) {
  auto file = std::filesystem::temp_directory_path() / ("vornal-ad-networks-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << R"({"primary": {"fill": "empty", "latency": 2}, "second": {"fill": "maybe", "latency": -1}, "offline": true})";
  Ads::LoadScriptFile(file);
  EXPECT_EQ(Ads::Script(Ads::Network::Primary).fill, Ads::Fill::Empty);
  EXPECT_FLOAT_EQ(Ads::Script(Ads::Network::Primary).latency, 2);
  // "maybe" is no known fill and -1 no usable latency, so both keep their defaults while the good
  // values in the same file still apply.
  EXPECT_EQ(Ads::Script(Ads::Network::Second).fill, Ads::Fill::Fill);
  EXPECT_FLOAT_EQ(Ads::Script(Ads::Network::Second).latency, 0.5f);
  EXPECT_FALSE(Ads::Reachable());
  std::ofstream(file) << "{not json";
  // Without this reset the primary network would still hold "empty" from the first file, and the
  // check below could not show that unparsable text leaves the defaults alone.
  Ads::Reset();
  Ads::LoadScriptFile(file);
  EXPECT_EQ(Ads::Script(Ads::Network::Primary).fill, Ads::Fill::Fill);
  std::filesystem::remove(file);
}

}  // namespace
