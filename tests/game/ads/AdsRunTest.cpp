// Adverts in whole headless runs of the built game: an interstitial after a won level,
// an app-open advert after the player leaves the menu and comes back, and the same runs
// with nothing to fill or no network.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/app/RunVornal.h"
#include "tests/game/ads/WonLevelContent.h"

namespace {

namespace fs = std::filesystem;

class AdsRunTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vornal-adsrun-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  apptest::RunResult Run(const std::string& args, const std::string& input) {
    std::ofstream(dir_ / "input.json") << input;
    return apptest::RunVornal("--headless --data-dir " + (dir_ / "data").string() + " --input " +
                              (dir_ / "input.json").string() + " " + args);
  }
  static bool Has(const apptest::RunResult& r, const char* line) { return r.out.find(line) != std::string::npos; }

  fs::path dir_;
};

TEST_F(AdsRunTest, AWonLevelShowsAnInterstitialWhenOneFills) {
  wonlevel::Prepare(dir_);
  std::string level = "--content-dir " + (dir_ / "content").string() + " --scene VornalGamePlay --level 1 --frames 420";
  struct Case {
    const char* flags;
    bool shown;
  } cases[] = {{"", true}, {"--ads empty", false}, {"--offline", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    auto r = Run(level + " " + c.flags, R"({"events": []})");
    ASSERT_EQ(r.status, 0) << r.out;
    ASSERT_TRUE(Has(r, "GameManager: level complete interstitial asked for")) << r.out;
    EXPECT_EQ(Has(r, "HandleAdOpened event received"), c.shown) << r.out;
  }
}

// Past the privacy notice into the menu, away from the window and back: the countdown
// of 7.5 s, then the app-open advert.
TEST_F(AdsRunTest, ReturningToTheMenuShowsTheAppOpenAdvertAfterItsCountdown) {
  const char* input = R"({"events": [{"frame": 400, "key": "Return", "frames": 2},
    {"frame": 700, "focus": false}, {"frame": 720, "focus": true}]})";
  struct Case {
    const char* flags;
    bool countdown, shown;
  } cases[] = {{"", true, true}, {"--ads empty", true, false}, {"--offline", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    fs::remove_all(dir_ / "data");
    auto r = Run(std::string("--frames 1240 ") + c.flags, input);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Has(r, "App State is Foreground"), c.countdown) << r.out;
    EXPECT_EQ(Has(r, "Displayed app open ad"), c.shown) << r.out;
  }
}

}  // namespace
