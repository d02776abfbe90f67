// The services in whole runs of the built game, headless, against a real local server:
// the combat scene of a copy of the content carries the services root, and its first
// level is won at once (two ground targets with a player's round already on its way
// into each), so Next can be pressed a few seconds in.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/services/CrashReporter.h"
#include "tests/app/RunVornal.h"
#include "tests/game/ads/WonLevelContent.h"
#include "tests/engine/services/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using servicetest::LocalServer;

class ServicesRunTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vornal-servicesrun-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    wonlevel::Prepare(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Level 1, Next pressed where it is drawn once the panel is up, and level 2 started;
  // the advert networks fail, so neither an advert nor its break panel covers the panel.
  apptest::RunResult PlayAndPressNext(const std::string& remote) {
    std::ofstream(dir_ / "input.json") << R"({"events": [{"frame": 330, "click": [860, 162]}]})";
    return apptest::RunVornal("--headless --content-dir " + (dir_ / "content").string() + " --data-dir " +
                              (dir_ / "data").string() + " --scene VornalGamePlay --level 1 --input " +
                              (dir_ / "input.json").string() + " --frames 600 --ads fail --remote-config " + remote);
  }
  std::vector<json> AnalyticsFile() {
    std::vector<json> lines;
    std::ifstream in(dir_ / "data/analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
  }
  fs::path dir_;
};

constexpr const char* kAsked = "level complete Next interstitial asked for";

TEST_F(ServicesRunTest, TheServedFlagShowsTheInterstitialAtNext) {
  LocalServer server;
  server.Serve(LocalServer::Mode::Serve, R"({"level_complete_next_button_inter_ad_active": "true"})");
  auto r = PlayAndPressNext(server.Url("/flags"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Remote data loaded and ready"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(kAsked), std::string::npos) << r.out;
  EXPECT_GE(server.flagRequests, 1);
}

// The server down: the game starts and plays at once on its defaults, and the level's
// events are in the data directory.
TEST_F(ServicesRunTest, WithTheServerDownTheGamePlaysOnDefaultsAndKeepsItsEvents) {
  auto start = std::chrono::steady_clock::now();
  auto r = PlayAndPressNext("http://127.0.0.1:" + std::to_string(servicetest::ClosedPort()) + "/flags");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_NE(r.out.find("Fetch encountered an error."), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(kAsked), std::string::npos) << "the flag reads false";
  EXPECT_NE(r.out.find("Level Complete"), std::string::npos);
  std::vector<std::string> events;
  for (auto& e : AnalyticsFile()) events.push_back(e["event"].get<std::string>() + " " + e["params"].dump());
  EXPECT_EQ(events, (std::vector<std::string>{"level_up {\"level\":1}", "Level_1_completed_succefully {}",
                                              "level_up {\"level\":2}"}))
      << "the level's start and completion, then the next level's start after Next";
}

// A debug build can crash on purpose; the report it leaves is named by the next start.
TEST_F(ServicesRunTest, AForcedCrashLeavesAReportTheNextStartMentions) {
#ifdef NDEBUG
  GTEST_SKIP() << "--crash is a debug build's option";
#else
  if (!engine::CrashReporter::HandlesFatalSignals()) GTEST_SKIP() << "a sanitizer build reports fatal signals itself";
  std::string data = " --headless --content-dir " + (dir_ / "content").string() + " --data-dir " + (dir_ / "data").string();
  auto crashed = apptest::RunVornal(data + " --frames 30 --crash segv");
  EXPECT_NE(crashed.status, 0) << crashed.out;
  auto next = apptest::RunVornal(data + " --frames 2");
  ASSERT_EQ(next.status, 0) << next.out;
  EXPECT_NE(next.out.find("an earlier run crashed (signal: SIGSEGV"), std::string::npos) << next.out;
  auto third = apptest::RunVornal(data + " --frames 2");
  EXPECT_EQ(third.out.find("an earlier run crashed"), std::string::npos) << "offered once";
#endif
}

}  // namespace
