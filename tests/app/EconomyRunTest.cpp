// The menu's currency panels played by mouse in the built game: each exchange is paid
// for and stored, and the next run reads the totals back.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>

#include "RunVornal.h"
#include "engine/prefs/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using apptest::RunVornal;

TEST(EconomyRunTest, TheCurrencyPanelsExchangeCoinsForEachCurrency) {
  fs::path data = fs::temp_directory_path() / ("vornal-economy-" + std::to_string(::getpid()));
  fs::remove_all(data);
  auto& store = engine::SettingsStore::Get();
  ASSERT_TRUE(store.Open(data));
  store.SetInt("score", 12000);
  store.ResetForTests();
  // Diamonds for 2000, rounds for 4000, missiles for 1000, closing each panel between.
  std::string script = std::string(VORNAL_TEST_DIR) + "/economy-exchange.json";
  auto run = RunVornal("--headless --scene VornalMainMenu --frames 190 --data-dir " + data.string() + " --input " + script);
  ASSERT_EQ(run.status, 0) << run.out;
  auto prefs = nlohmann::json::parse(RunVornal("--print-prefs --data-dir " + data.string()).out);
  EXPECT_EQ(prefs["score"]["value"], 5000);
  EXPECT_EQ(prefs["diamond"]["value"], 2);
  EXPECT_EQ(prefs["Bullets"]["value"], 1500);
  EXPECT_EQ(prefs["Missiles"]["value"], 1);
  fs::remove_all(data);
}

}  // namespace
