/*
 * Checks how the player record and the settings store under it stay in step, comparing what the
 * record answers, what the store holds in memory and what the settings file contains. Each call
 * for the record builds a new snapshot from the store, and a property write saves the whole record
 * to disk at once. Direct store writes and the current player wait in memory for a flush. The
 * tests tell these two paths apart by reading the file before any flush.
 */
#include "game/core/Preferences.h"

#include "engine/prefs/SettingsStore.h"
#include "game/core/Keys.h"
#include "tests/engine/prefs/SettingsFile.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using engine::SettingsStore;
using game::Preferences;

// What a record answers for each key that is absent from the store.
const std::map<std::string, int> kDefaults = {
    {"level", 1},         {"levelUnlock", 1},  {"score", 0},        {"rateUs", 1},
    {"swordSelected", 1}, {"sword1Unlock", 0}, {"sword2Unlock", 0}, {"control", 1},
};

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.ResetForTests();
    ASSERT_TRUE(store.Open(dir.path));
  }
  void TearDown() override { store.ResetForTests(); }

  // Reads the file itself, not the store, so values still waiting in memory do not appear.
  std::map<std::string, std::string> OnDisk() const { return testutil::ReadSettingsFile(dir.path / "settings.sqlite3"); }

  SettingsStore& store = SettingsStore::Get();
  testutil::ScratchDir dir;
};

TEST_F(PreferencesTest, FreshInstallReadsTheRecordDefaults) {
  auto prefs = Preferences::Instance();
  EXPECT_EQ(prefs->Level(), 1);
  EXPECT_EQ(store.GetInt("level"), 0) << "a direct read has no record default";
  EXPECT_EQ(prefs->LevelUnlock(), 1);
  EXPECT_EQ(prefs->RateUs(), 1);
  EXPECT_EQ(prefs->Score(), 0);
  EXPECT_TRUE(store.Entries().empty()) << "reading creates no key";
}

// Any property write loads, changes one field and saves all eight, creating absent keys.
TEST_F(PreferencesTest, EveryPropertyWriteStoresAllEightKeysAtOnce) {
  struct Case {
    const char* key;
    void (Preferences::*set)(int);
    int (Preferences::*get)() const;
  };
  const Case cases[] = {
      {"level", &Preferences::SetLevel, &Preferences::Level},
      {"levelUnlock", &Preferences::SetLevelUnlock, &Preferences::LevelUnlock},
      {"score", &Preferences::SetScore, &Preferences::Score},
      {"rateUs", &Preferences::SetRateUs, &Preferences::RateUs},
      {"swordSelected", &Preferences::SetSwordSelected, &Preferences::SwordSelected},
      {"sword1Unlock", &Preferences::SetSword1Unlock, &Preferences::Sword1Unlock},
      {"sword2Unlock", &Preferences::SetSword2Unlock, &Preferences::Sword2Unlock},
      {"control", &Preferences::SetControl, &Preferences::Control},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Store and directory are both emptied for each property, so keys saved by the previous case
    // cannot hide one this case fails to create.
    store.ResetForTests();
    std::filesystem::remove_all(dir.path);
    ASSERT_TRUE(store.Open(dir.path));

    (*Preferences::Instance().*c.set)(7);

    auto disk = OnDisk();
    EXPECT_EQ(disk.size(), 8u) << "saved to disk without waiting for the frame";
    for (const auto& [key, value] : kDefaults) {
      // 7 differs from every default, so a setter that writes the wrong field shows up.
      int expected = key == c.key ? 7 : value;
      // The fallback of -99 keeps an absent key from passing as a stored 0.
      EXPECT_EQ(store.GetInt(key, -99), expected) << key;
      EXPECT_EQ(disk[key], "int=" + std::to_string(expected)) << key;
    }
    EXPECT_EQ((*Preferences::Instance().*c.get)(), 7);
  }
}

TEST_F(PreferencesTest, DirectCoinWriteSurvivesALaterRecordWrite) {
  auto early = Preferences::Instance();
  // Goes round the record, straight to the store. SetLevel then saves all eight fields, score
  // included, so it must work from a fresh record or the 1000 coins would be overwritten with 0.
  store.SetInt("score", store.GetInt("score") + 1000);
  Preferences::Instance()->SetLevel(3);
  EXPECT_EQ(store.GetInt("score"), 1000);
  EXPECT_EQ(Preferences::Instance()->Score(), 1000);
  EXPECT_EQ(early->Score(), 0) << "an old record is a snapshot, never reused";
}

TEST_F(PreferencesTest, EveryAccessBuildsAFreshRecord) {
  auto first = Preferences::Instance();
  auto second = Preferences::Instance();
  // The first record is still held here, so unequal pointers really mean two records.
  EXPECT_NE(first, second);
  EXPECT_EQ(Preferences::_instance, second);
}

TEST_F(PreferencesTest, SaveWritesTheKeysInItsOrderThenGoesToDisk) {
  std::vector<std::string> writes;
  // Notes each key as it is written, since the finished file could not show the order.
  store.SetWriteObserverForTests([&](std::string_view key) { writes.emplace_back(key); });
  Preferences::Instance()->Save();
  EXPECT_EQ(writes, (std::vector<std::string>{"level", "levelUnlock", "score", "rateUs", "control", "swordSelected",
                                               "sword1Unlock", "sword2Unlock"}));
  EXPECT_EQ(OnDisk().size(), 8u);
}

TEST_F(PreferencesTest, ResetWritesPendingKeysToDiskAndReloads) {
  auto prefs = Preferences::Instance();
  store.SetInt("levelUnlock", 5);
  store.SetInt("diamond", 900);
  // The record was built before these writes and would still answer 1; Reset has to flush them and
  // then load again to give 5.
  prefs->Reset();
  EXPECT_EQ(prefs->LevelUnlock(), 5);
  auto disk = OnDisk();
  EXPECT_EQ(disk["diamond"], "int=900");
  EXPECT_EQ(disk.count("level"), 0u) << "Reset stores none of the record's own fields";
}

TEST_F(PreferencesTest, CurrentPlayerIsLiveAndWaitsForTheFrameFlush) {
  EXPECT_EQ(Preferences::GetCurrentPlayer(), 0);
  Preferences::SetCurrentPlayer(3);
  EXPECT_EQ(Preferences::GetCurrentPlayer(), 3);
  EXPECT_EQ(store.GetInt("currentPlayer"), 3);
  EXPECT_TRUE(OnDisk().empty()) << "no disk request";
  // Stands in for the end of a frame, when waiting writes go to disk.
  store.FlushIfDirty();
  EXPECT_EQ(OnDisk()["currentPlayer"], "int=3");
}

}  // namespace
