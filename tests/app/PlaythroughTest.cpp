// The bot flies whole levels of the shipped content headless and seeded, as
// tools/playthrough.sh does for all of them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RunVornal.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// What the game saves under the data folder stays from one Play to the next within a test, until
// the test deletes it.
class PlaythroughTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time out of one
    // another's saves.
    dir_ = fs::temp_directory_path() / ("vornal-playthrough-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The extra options go last on the command line, so "--frames 120" follows the usual 20000 and
  // is the one that counts. A bad exit status is noted with EXPECT, so parsing is still tried, and
  // it throws if there is no readable report.
  json Play(int level, const std::string& extra) {
    fs::path report = dir_ / "report.json";
    auto r = apptest::RunVornal("--headless --quiet --scene VornalGamePlay --seed 7 --until-decided --frames 20000 --level " +
                                std::to_string(level) + " --data-dir " + (dir_ / "data").string() + " --report " +
                                report.string() + " " + extra);
    EXPECT_EQ(r.status, 0) << r.out;
    return json::parse(std::ifstream(report));
  }
  json Stored() {
    auto r = apptest::RunVornal("--print-prefs --data-dir " + (dir_ / "data").string());
    return json::parse(r.out);
  }
  // A key that is not stored reads as 0 instead of throwing.
  static int Int(const json& prefs, const char* key) { return prefs.contains(key) ? prefs[key]["value"].get<int>() : 0; }

  fs::path dir_;
};

// The countdown of each level, as its group authors it.
int Countdown(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "Level%02d.json", level);
  // The group is the file's first object. The search below covers its direct children, not the
  // group itself or anything deeper.
  json group = json::parse(std::ifstream(fs::path(VORNAL_CONTENT_DIR) / "scenes/gameplay/levels" / name))["objects"][0];
  for (auto& child : group["children"])
    for (auto& c : child.value("components", json::array()))
      if (c["type"] == "Timers") return c["fields"]["timess"];
  // With 0 the caller's check that the time is below the countdown fails, so a level without a
  // Timers component shows up.
  return 0;
}

}  // namespace

// One level of each band.
TEST_F(PlaythroughTest, TheBotWinsALevelOfEachBandWithinItsCountdown) {
  for (int level : {1, 9, 17}) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Progress saved by the level before must not carry over into this one.
    fs::remove_all(dir_ / "data");
    json report = Play(level, "--bot");
    EXPECT_EQ(report["outcome"], "complete");
    EXPECT_EQ(report["level"], level);
    EXPECT_LT(report["time"].get<double>(), Countdown(level));
    EXPECT_GT(report["kills"].get<int>(), 0);
    EXPECT_GE(report["shots"].get<int>(), report["hits"].get<int>());
    EXPECT_GE(report["stars"].get<int>(), 1);
  }
}

TEST_F(PlaythroughTest, NobodyAtTheStickLosesTheFirstLevel) {
  json report = Play(1, "");
  EXPECT_EQ(report["outcome"], "over");
  EXPECT_EQ(report["shots"], 0);
  EXPECT_EQ(report["stars"], 0);
  // Stopped by --frames first, the attempt is still open.
  fs::remove_all(dir_ / "data");
  json cut = Play(1, "--frames 120");
  EXPECT_EQ(cut["outcome"], "undecided");
  // 120 frames make 2.0 seconds, so a frame counts as 1/60 second of game time.
  EXPECT_NEAR(cut["time"].get<double>(), 2.0, 0.05);
  EXPECT_EQ(cut["health"], 100.0);
}

TEST_F(PlaythroughTest, TheReportOfAWonLevelMatchesWhatIsStored) {
  json report = Play(1, "--bot");
  ASSERT_EQ(report["outcome"], "complete");
  json prefs = Stored();
  EXPECT_EQ(report["coins"], Int(prefs, "score"));
  EXPECT_GT(report["coins"].get<int>(), 0);  // each kill pays
  EXPECT_EQ(Int(prefs, "levelUnlock"), 2);
  EXPECT_EQ(report["stars"], Int(prefs, "stars1"));
  // A lost replay keeps the best rating.
  Play(1, "");
  // The first run's report was parsed before the replay, so it still holds the winning stars.
  EXPECT_EQ(Int(Stored(), "stars1"), report["stars"].get<int>());
}
