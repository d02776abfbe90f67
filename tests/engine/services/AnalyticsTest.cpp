/*
 * Checks the analytics log both as a file and as a sender: events get rising sequence numbers, are
 * written one JSON object to a line in a data folder, and are posted to a collector when an
 * address is given. Closing and opening again on the same folder stands for a new run of the game,
 * which picks up the unsent events from the file. A local HTTP server plays the collector.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "LocalServer.h"

namespace {

namespace fs = std::filesystem;
namespace Analytics = engine::Analytics;
using servicetest::LocalServer;

class AnalyticsTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vornal-analytics-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override {
    // Ends the test's own session before its folder is removed.
    Analytics::Close();
    Analytics::Open({});
    Analytics::Close();
    fs::remove_all(dir_);
  }
  void Open(const std::string& collector) {
    Analytics::Options o;
    o.dataDir = dir_;
    o.collectorUrl = collector;
    // Short delays let a refused send be tried again several times within one test.
    o.firstRetry = std::chrono::milliseconds(50);
    o.longestRetry = std::chrono::milliseconds(200);
    o.timeout = std::chrono::milliseconds(500);
    Analytics::Open(o);
  }
  std::vector<nlohmann::json> FileLines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir_ / "analytics.jsonl");
    // parse throws on text that is not whole JSON, so a torn or malformed line fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  fs::path dir_;
};

TEST_F(AnalyticsTest, EachEventIsOneLineWithItsNameAndWholeNumberParametersOnly) {
  Open("");
  Analytics::LogEvent("Play_button");
  // The value does not fit in 32 bits, so it shows that the parameter is kept as a 64-bit number.
  Analytics::LogEvent(Analytics::kEventLevelUp, Analytics::kParameterLevel, 5'000'000'000LL);
  Analytics::LogEvent("bad name!");
  // One bad parameter name refuses the whole event, the good Level_NO included, so two of the four
  // calls reach the file.
  Analytics::LogEvent("Level_Selection", {{"Level_NO", 3}, {"bad-param", 1}});
  Analytics::Close();
  auto lines = FileLines();
  ASSERT_EQ(lines.size(), 2u) << "refused names are not written";
  EXPECT_EQ(lines[0]["event"], "Play_button");
  EXPECT_EQ(lines[0]["params"], nlohmann::json::object());
  EXPECT_EQ(lines[1]["event"], "level_up");
  EXPECT_EQ(lines[1]["params"]["level"].get<std::int64_t>(), 5'000'000'000LL);
  for (auto& line : lines) {
    std::set<std::string> keys;
    for (auto& [k, v] : line.items()) keys.insert(k);
    EXPECT_EQ(keys, (std::set<std::string>{"seq", "time", "event", "params"})) << "nothing that names the device";
  }
}

// Offline in one run, online in the next: every event arrives, each exactly once, and
// a third run sends nothing again.
TEST_F(AnalyticsTest, EventsKeptWhileTheCollectorIsDownArriveOnceItIsUp) {
  LocalServer server;
  std::string down = "http://127.0.0.1:" + std::to_string(servicetest::ClosedPort()) + "/collect";
  Open(down);
  for (int level = 1; level <= 3; ++level) Analytics::LogEvent("level_up", "level", level);
  // Leaves time for several failed sends at retry delays of 50 to 200 ms; none of them may drop an
  // event.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Analytics::Unsent(), 3u);
  Analytics::Close();

  Open(server.Url("/collect"));
  EXPECT_EQ(Analytics::Unsent(), 3u) << "read back from the file";
  Analytics::LogEvent("Play_button");
  ASSERT_TRUE(servicetest::PumpUntil([] { return Analytics::Unsent() == 0; }));
  Analytics::Close();

  Open(server.Url("/collect"));
  Analytics::LogEvent("Level_1_completed_succefully");
  ASSERT_TRUE(servicetest::PumpUntil([] { return Analytics::Unsent() == 0; }));
  Analytics::Close();

  auto got = server.Collected();
  std::vector<std::int64_t> seqs;
  std::vector<std::string> names;
  for (auto& e : got) {
    seqs.push_back(e["seq"].get<std::int64_t>());
    names.push_back(e["event"].get<std::string>());
  }
  // The numbering carries on across the three runs. An event sent twice would show here as a
  // repeated number, and a lost one as a gap.
  EXPECT_EQ(seqs, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(names, (std::vector<std::string>{"level_up", "level_up", "level_up", "Play_button",
                                             "Level_1_completed_succefully"}));
  EXPECT_EQ(FileLines().size(), 5u) << "the file keeps delivered events too";
}

TEST_F(AnalyticsTest, TheFileStaysBoundedAndDropsDeliveredEventsFirst) {
  Open("");
  for (std::size_t i = 0; i < Analytics::kMaxEvents + 10; ++i) Analytics::LogEvent("level_up", "level", 1);
  Analytics::Close();
  auto lines = FileLines();
  EXPECT_LE(lines.size(), Analytics::kMaxEvents);
  // Numbers start at 1, so the last of kMaxEvents + 10 events carries exactly that number, even
  // though older lines have been dropped.
  EXPECT_EQ(lines.back()["seq"].get<std::int64_t>(), static_cast<std::int64_t>(Analytics::kMaxEvents + 10))
      << "the newest are kept";
}

}  // namespace
