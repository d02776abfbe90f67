// The menu's currency panels played by mouse in the built game, from the first start:
// a rewarded test advert watched to the end pays its coins, each exchange is paid for
// and stored, and the next run reads the totals back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>

#include "RunVornal.h"
#include "engine/prefs/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using apptest::RunVornal;

TEST(EconomyRunTest, AVideoPaysAndTheCurrencyPanelsExchangeCoinsForEachCurrency) {
  fs::path data = fs::temp_directory_path() / ("vornal-economy-" + std::to_string(::getpid()));
  fs::remove_all(data);
  auto& store = engine::SettingsStore::Get();
  ASSERT_TRUE(store.Open(data));
  store.SetInt("score", 12000);
  store.ResetForTests();
  // Past the privacy notice into the menu; the coins panel's video, watched and closed;
  // then diamonds for 2000, rounds for 4000 and missiles for 1000, closing each panel between.
  std::string script = std::string(VORNAL_TEST_DIR) + "/economy-menu-run.json";
  auto run = RunVornal("--headless --frames 2460 --data-dir " + data.string() + " --input " + script);
  ASSERT_EQ(run.status, 0) << run.out;
  auto prefs = nlohmann::json::parse(RunVornal("--print-prefs --data-dir " + data.string()).out);
  EXPECT_EQ(prefs["WatchaddCoin"]["value"], 1) << "the video button is used up";
  EXPECT_EQ(prefs["score"]["value"], 12000 + 1000 - 2000 - 4000 - 1000);
  EXPECT_EQ(prefs["diamond"]["value"], 2);
  EXPECT_EQ(prefs["Bullets"]["value"], 1500);
  EXPECT_EQ(prefs["Missiles"]["value"], 1);
  fs::remove_all(data);
}

}  // namespace
