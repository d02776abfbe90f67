/*
 * Drives engine::SettingsStore through its public calls, checking both what memory holds and what
 * reaches settings.sqlite3 in a scratch directory. A setter changes memory at once and marks the
 * store dirty; FlushIfDirty, Save, OnFocusLost or Close then carries the change to disk, where a
 * second SQLite connection reads it back. Tests of damaged or unwritable files capture stderr
 * around Open or a flush, because the log is held to one line per incident. The store is one
 * process-wide object, so tests share it and must reset it, and a reset between Close and Open
 * makes later reads prove what the file held.
 */
#include "engine/prefs/SettingsStore.h"

#include "tests/engine/prefs/SettingsFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;

// Gives each test a new scratch directory but the same store object, which is why the reset runs
// on both sides of a test: settings left in memory by one test would otherwise show up in the
// next.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store.ResetForTests(); }
  // gtest calls TearDown before it destroys the fixture, so the store is reset while its directory
  // still exists; ScratchDir deletes the directory afterwards.
  void TearDown() override { store.ResetForTests(); }

  fs::path File() const { return dir.path / "settings.sqlite3"; }
  // Matches on the prefix because the rest of the name varies. Directory iteration has no fixed
  // order, so callers check the count first and then use the single entry.
  std::vector<fs::path> CorruptFiles() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename().string().starts_with("settings.sqlite3.corrupt-")) out.push_back(e.path());
    return out;
  }

  SettingsStore& store = SettingsStore::Get();
  testutil::ScratchDir dir;
};

// Open is not called here, so these reads also show that the store answers from memory without a
// file. A default that is left out means 0, 0.0f or the empty text.
TEST_F(SettingsStoreTest, AbsentKeysReadTheirDefaults) {
  EXPECT_EQ(store.GetInt("none"), 0);
  EXPECT_EQ(store.GetInt("none", 7), 7);
  EXPECT_EQ(store.GetFloat("none"), 0.0f);
  EXPECT_EQ(store.GetFloat("none", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("none"), "");
  EXPECT_EQ(store.GetString("none", "x"), "x");
  EXPECT_TRUE(store.Entries().empty()) << "a read must not create a key";
}

// Zero and empty text are real values, not signs of absence. Reading them back with a different
// default, such as 9 for a stored 0, fails if the store takes "falsy" for "missing".
TEST_F(SettingsStoreTest, WritesAreVisibleAtOnceAndDefaultsDoNotHideThem) {
  store.SetInt("i", 0);
  store.SetFloat("f", 0.0f);
  store.SetString("s", "");
  EXPECT_EQ(store.GetInt("i", 9), 0);
  EXPECT_EQ(store.GetFloat("f", 9.0f), 0.0f);
  EXPECT_EQ(store.GetString("s", "d"), "");
  store.SetInt("i", -4);
  EXPECT_EQ(store.GetInt("i", 9), -4);
}

// The warning is counted by key, not by read or by requested type. Seven mismatched reads touch
// three keys, mixInt alone being read twice as float and once as text, and the log must have three
// lines.
TEST_F(SettingsStoreTest, ReadWithAnotherTypeReturnsTheDefaultAndWarnsOnce) {
  store.SetInt("mixInt", 5);
  store.SetFloat("mixFloat", 1.5f);
  store.SetString("mixText", "true");
  testing::internal::CaptureStderr();
  EXPECT_EQ(store.GetFloat("mixInt", 3.0f), 3.0f);
  EXPECT_EQ(store.GetFloat("mixInt", 3.0f), 3.0f);
  EXPECT_EQ(store.GetString("mixInt", "d"), "d");
  EXPECT_EQ(store.GetInt("mixFloat", 8), 8);
  EXPECT_EQ(store.GetString("mixFloat"), "");
  EXPECT_EQ(store.GetInt("mixText"), 0);
  EXPECT_EQ(store.GetFloat("mixText", 1.0f), 1.0f);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
  EXPECT_NE(log.find("\"mixInt\""), std::string::npos) << log;
  EXPECT_EQ(store.GetInt("mixInt"), 5) << "the stored value is untouched";
}

// Dirty means that memory differs from what was last flushed, not that a setter was called.
TEST_F(SettingsStoreTest, UnchangedWriteDoesNotMarkDirty) {
  store.SetInt("i", 3);
  store.SetFloat("f", 0.25f);
  store.SetString("s", "true");
  EXPECT_TRUE(store.Dirty());
  store.FlushIfDirty();
  EXPECT_FALSE(store.Dirty());

  // These repeat the flushed values exactly, so there is nothing new to write and the flag must
  // stay down.
  store.SetInt("i", 3);
  store.SetFloat("f", 0.25f);
  store.SetString("s", "true");
  EXPECT_FALSE(store.Dirty());

  // Each case changes one key and is followed by a flush, so a raised flag can only come from that
  // case. The float case differs from the stored 0.25 in sign alone.
  struct Case { const char* what; std::function<void()> write; };
  for (const Case& c : {Case{"int", [&] { store.SetInt("i", 4); }}, Case{"float", [&] { store.SetFloat("f", -0.25f); }},
                        Case{"text", [&] { store.SetString("s", "false"); }}}) {
    c.write();
    EXPECT_TRUE(store.Dirty()) << c.what;
    store.FlushIfDirty();
  }
}

TEST_F(SettingsStoreTest, ValuesSurviveCloseAndOpen) {
  // Used below as both key and value: the quote would end an SQL literal if the store pasted text
  // into its statements, so it must come back unchanged and the other rows must still be there.
  const std::string odd = "x'); DROP TABLE settings; --";
  ASSERT_TRUE(store.Open(dir.path));
  store.SetInt("max", INT32_MAX);
  store.SetInt("min", INT32_MIN);
  // 0.1f has no exact binary form and -1e-30f would turn to zero under a fixed number of decimals.
  // The exact comparisons after reopening therefore require that a float comes back bit for bit.
  store.SetFloat("tenth", 0.1f);
  store.SetFloat("neg", -1e-30f);
  store.SetString("text", "Gernade \"é\" 'x'");
  store.SetString(odd, odd);
  store.SetString("Customized1", "true");
  store.SetString("customized1", "false");
  store.Close();
  // Without this reset the reads below could be answered from memory and would prove nothing about
  // the file.
  store.ResetForTests();

  ASSERT_TRUE(store.Open(dir.path));
  EXPECT_EQ(store.GetInt("max"), INT32_MAX);
  EXPECT_EQ(store.GetInt("min"), INT32_MIN);
  EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(store.GetFloat("neg"), -1e-30f);
  EXPECT_EQ(store.GetString("text"), "Gernade \"é\" 'x'");
  EXPECT_EQ(store.GetString(odd), odd);
  EXPECT_EQ(store.GetString("Customized1"), "true") << "keys are case-sensitive";
  EXPECT_EQ(store.GetString("customized1"), "false");
  // Eight keys were written, with the two spellings of "customized1" counted apart, so neither
  // spelling replaced the other and no extra key appeared.
  EXPECT_EQ(store.Entries().size(), 8u);
}

TEST_F(SettingsStoreTest, FrameFlushWritesOnlyChangedKeysAndSaveWritesAtOnce) {
  ASSERT_TRUE(store.Open(dir.path));
  store.SetInt("a", 1);
  store.SetInt("b", 1);
  EXPECT_TRUE(testutil::ReadSettingsFile(File()).empty()) << "writes wait for the end of the frame";
  store.FlushIfDirty();
  EXPECT_EQ(testutil::ReadSettingsFile(File()).at("a"), "int=1");

  // Someone else changes b on disk; a flush that only concerns a must leave it alone.
  testutil::ExecOnFile(File(), "UPDATE settings SET value = 42 WHERE key = 'b'");
  // Only a changes here. Setting b to 1 matches what memory holds, so b is not pending and the 42
  // on disk survives; a flush that rewrote the whole table would put 1 back.
  store.SetInt("a", 2);
  store.SetInt("b", 1);
  store.FlushIfDirty();
  auto rows = testutil::ReadSettingsFile(File());
  EXPECT_EQ(rows.at("a"), "int=2");
  EXPECT_EQ(rows.at("b"), "int=42");

  store.SetString("c", "true");
  store.Save();
  EXPECT_EQ(testutil::ReadSettingsFile(File()).at("c"), "text=true");
  store.SetFloat("d", 0.5f);
  // Losing focus has to commit by itself, since no flush or Save follows before the file is read.
  store.OnFocusLost();
  EXPECT_EQ(testutil::ReadSettingsFile(File()).at("d"), "float=0.5");
}

// A crash after a frame's flush keeps that frame; what was written after it is all that is lost.
TEST_F(SettingsStoreTest, CrashKeepsFlushedFramesAndTheFileIntact) {
  // The store is opened on each side only after the fork, because an SQLite connection must not be
  // carried from a parent into its child.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    store.Open(dir.path);
    for (int frame = 1; frame <= 50; ++frame) {
      store.SetInt("frame", frame);
      store.SetFloat("slider", frame * 0.5f);
      store.FlushIfDirty();
    }
    // Frame 51 is set but not flushed. The parent must therefore find frame 50, and slider at 50 *
    // 0.5 = 25, from the last flush.
    store.SetInt("frame", 51);
    // A normal exit from here could also run ScratchDir's destructor in the child and delete the
    // directory that the parent is about to open.
    _exit(0);  // no Close, no destructors
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));

  ASSERT_TRUE(store.Open(dir.path));
  EXPECT_EQ(store.GetInt("frame"), 50);
  EXPECT_EQ(store.GetFloat("slider"), 25.0f);
  EXPECT_TRUE(CorruptFiles().empty());
}

// settings.sqlite3 itself does not exist yet, so this is still a first start. The leftovers must
// neither stop Open nor be mistaken for a damaged settings file, and none of them may remain once
// the store is closed.
TEST_F(SettingsStoreTest, AFirstStartKilledHalfWayLeavesNoFileAndTheNextStartsClean) {
  // What a start killed while building the file leaves: a half-written side file and its log.
  for (const char* suffix : {".new", ".new-journal"}) std::ofstream(File().string() + suffix) << "SQLite format 3";
  ASSERT_TRUE(store.Open(dir.path));
  store.SetInt("kept", 4);
  store.Save();
  store.Close();
  for (const auto& e : fs::directory_iterator(dir.path))
    EXPECT_FALSE(e.path().filename().string().starts_with("settings.sqlite3.new")) << e.path();
  ASSERT_TRUE(store.Open(dir.path));
  EXPECT_EQ(store.GetInt("kept"), 4);
  EXPECT_TRUE(CorruptFiles().empty());
}

// A flock belongs to the open file description, not to the process. The descriptor opened here
// therefore conflicts with one the store opens itself, and a single process can play both copies.
TEST_F(SettingsStoreTest, AFirstStartWhileAnotherCopyBuildsItsFileLeavesThatFileAlone) {
  // The other copy holds the folder's lock and is half-way through its side file.
  const int folder = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(flock(folder, LOCK_EX), 0);
  const std::string side = File().string() + ".new";
  std::ofstream(side) << "SQLite format 3";
  // Open has to succeed without waiting for the lock, which this same thread holds until the close
  // further down; a blocking wait would hang the test.
  ASSERT_TRUE(store.Open(dir.path));
  store.SetInt("kept", 4);
  store.Save();
  store.Close();
  // The side file belongs to whoever holds the lock, so the store may not delete or rename it even
  // though its own settings were saved meanwhile.
  EXPECT_TRUE(fs::exists(side));
  // Closing the only descriptor releases the lock, so the second Open runs with the folder free
  // and the side file gone.
  close(folder);
  fs::remove(side);
  ASSERT_TRUE(store.Open(dir.path));
  EXPECT_EQ(store.GetInt("kept"), 4);
  EXPECT_TRUE(CorruptFiles().empty());
}

// Each case writes a different kind of bad settings.sqlite3 before the store sees it. The outcome
// must be the same for each: the old file renamed with its size unchanged, one log line that names
// it, and an empty store that saves again.
TEST_F(SettingsStoreTest, DamagedFileIsMovedAsideAndTheGameStartsFresh) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
  };
  auto writeBytes = [](const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; };
  const Case cases[] = {
      {"not a database", [&](const fs::path& f) { writeBytes(f, std::string(4096, 'G') + "garbage"); }},
      {"another program's database",
       [](const fs::path& f) { testutil::ExecOnFile(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
      {"newer schema",
       [](const fs::path& f) {
         // The table has the expected columns, so only the version sets this case apart: 7, where
         // the other hand-made settings tables use 1.
         testutil::ExecOnFile(f, "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value); PRAGMA user_version = 7");
       }},
      {"malformed table",
       [](const fs::path& f) { testutil::ExecOnFile(f, "CREATE TABLE settings(key TEXT); PRAGMA user_version = 1"); }},
      {"a key changed in its row but not in the index",
       [&](const fs::path& f) {
         // A rollback journal keeps committed rows in the main file rather than in a separate log,
         // so the raw search and edit below find them there.
         testutil::ExecOnFile(f, "PRAGMA journal_mode = DELETE;"
                                 "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                                 "INSERT INTO settings VALUES ('swordUnlock', 'int', 1), ('level', 'int', 3);"
                                 "PRAGMA user_version = 1");
         // Opening for both input and output edits in place; an output-only stream would truncate
         // the database first.
         std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
         std::string bytes(std::istreambuf_iterator<char>(file), {});
         auto row = bytes.find("swordUnlock");  // the table's page comes before the index's
         // The second occurrence is the index's copy of the key. If it were missing, the edit
         // below would not create a mismatch between row and index.
         ASSERT_NE(bytes.find("swordUnlock", row + 1), std::string::npos);
         // Offset 5 is the U of "swordUnlock". Changing that one byte leaves the page layout
         // readable, so the damage shows only when the table is compared with its index.
         file.seekp(static_cast<std::streamoff>(row + 5));
         file.put('\xe9');
       }},
      {"damaged pages",
       [&](const fs::path& f) {
         std::string big(300, 'v');
         testutil::ExecOnFile(f, "PRAGMA journal_mode = DELETE;"
                                 "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value); PRAGMA user_version = 1");
         std::string rows = "BEGIN;";
         // 200 values of 300 bytes make about 60,000 bytes, enough pages to reach beyond the range
         // overwritten below, bytes 12288 to 28672. The start of the file, with its header and
         // schema, stays intact.
         for (int i = 0; i < 200; ++i) rows += "INSERT INTO settings VALUES ('k" + std::to_string(i) + "', 'text', '" + big + "');";
         testutil::ExecOnFile(f, (rows + "COMMIT;").c_str());
         std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(4096 * 3);
         file << std::string(4096 * 4, '\x5a');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset comes before the directory is deleted, so the store is not left working on a file
    // from the previous case.
    store.ResetForTests();
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    c.damage(File());
    auto sizeBefore = fs::file_size(File());

    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.Open(dir.path));
    std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(store.Persistent());
    EXPECT_TRUE(store.Entries().empty());
    auto moved = CorruptFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(fs::file_size(moved[0]), sizeBefore) << "the damaged file is kept as it was";
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(moved[0].filename().string()), std::string::npos) << log;

    store.SetInt("score", 5);
    store.Close();
    store.ResetForTests();
    ASSERT_TRUE(store.Open(dir.path));
    EXPECT_EQ(store.GetInt("score"), 5) << "the fresh file works";
  }
}

// A table that reads well but refuses the game's writes would never save again: it goes
// aside, and what it held carries into a fresh file that saves.
TEST_F(SettingsStoreTest, AFileThatRefusesWritesIsReplacedKeepingItsSettings) {
  // Each table can be read and yields level = 7, but refuses a write in its own way: no unique key
  // to match a row on, a column the store does not fill, a view, a trigger that aborts, or a
  // strict INTEGER column that rejects text.
  struct Case {
    const char* what;
    const char* sql;
  } cases[] = {
      {"no unique key", "CREATE TABLE settings(key TEXT NOT NULL, type TEXT NOT NULL, value NOT NULL);"
                        "INSERT INTO settings VALUES ('level', 'int', 7);"},
      {"extra NOT NULL column", "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value, owner TEXT NOT NULL);"
                                "INSERT INTO settings VALUES ('level', 'int', 7, 'me');"},
      {"a view", "CREATE TABLE rows(key TEXT, type TEXT, value); INSERT INTO rows VALUES ('level', 'int', 7);"
                 "CREATE VIEW settings AS SELECT * FROM rows;"},
      {"a trigger that refuses", "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value);"
                                 "INSERT INTO settings VALUES ('level', 'int', 7);"
                                 "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;"},
      {"text refused", "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT, value INTEGER) STRICT;"
                       "INSERT INTO settings VALUES ('level', 'int', 7);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.ResetForTests();
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    // Version 1 is added to each case so that the version is not what gets the file replaced; the
    // refused write has to be noticed on its own.
    testutil::ExecOnFile(File(), (std::string(c.sql) + "PRAGMA user_version = 1;").c_str());

    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.Open(dir.path));
    std::string log = testing::internal::GetCapturedStderr();
    auto moved = CorruptFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(moved[0].filename().string()), std::string::npos) << log;
    EXPECT_EQ(store.GetInt("level"), 7);

    store.SetString("name", "Ace");
    store.Close();
    // Comparing the whole map shows that level was carried over to the new file, that the later
    // write landed beside it, and that nothing else came along.
    EXPECT_EQ(testutil::ReadSettingsFile(File()), (std::map<std::string, std::string>{{"level", "int=7"}, {"name", "text=Ace"}}));
    store.ResetForTests();
    // A second, silent Open proves the replacement is lasting: if the new file still refused
    // writes, there would be another log line here.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(store.Open(dir.path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the fresh file takes writes";
    EXPECT_EQ(store.GetString("name"), "Ace");
  }
}

// A file damaged while the game runs (a disk fault, another program) would fail every write
// from then on: memory holds every setting, and they go to a fresh file at once.
TEST_F(SettingsStoreTest, AFileDamagedWhileTheGameWritesIsReplacedFromMemory) {
  ASSERT_TRUE(store.Open(dir.path));
  // Fifty values of 200 characters take over 10,000 bytes, so the rows spread over several pages.
  // The keys run from key00 to key49.
  for (int i = 0; i < 50; ++i) store.SetString(fmt::format("key{:02}", i), std::string(200, 'k'));
  store.Save();  // into the file itself, past the log
  {
    // The enclosing block closes the stream, so the bytes are in the file before the store touches
    // it again.
    std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
    // Skipping the first 4096 bytes spares the header and schema, so the file still looks like a
    // database and the fault only appears when the pages behind it are used.
    file.seekp(4096);
    file << std::string(4096 * 3, '\x5a');
  }
  // Another connection's commit tells the store its cached pages are stale.
  testutil::ExecOnFile(File(), "PRAGMA user_version = 1");

  testing::internal::CaptureStderr();
  // Only key07 is pending, yet the file must end up with 50 rows: the replacement has to be filled
  // from the whole of memory, not from the changed keys.
  store.SetString("key07", "changed");
  store.FlushIfDirty();
  std::string log = testing::internal::GetCapturedStderr();
  auto moved = CorruptFiles();
  ASSERT_EQ(moved.size(), 1u) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("damaged while the game wrote to it"), std::string::npos) << log;

  store.Close();
  auto rows = testutil::ReadSettingsFile(File());
  EXPECT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows["key07"], "text=changed");
  EXPECT_EQ(rows["key49"], "text=" + std::string(200, 'k'));
}

// A value of the wrong kind in one row (the file edited by hand) loses that key only.
TEST_F(SettingsStoreTest, ABadValueInOneRowCostsOnlyThatKey) {
  // Each statement makes one row disagree with its declared type. 10000000000 is a valid SQLite
  // integer but is above INT32_MAX, 2147483647, so it must be dropped rather than cut down to 32
  // bits.
  struct Case {
    const char* sql;
    const char* key;
  } cases[] = {
      {"UPDATE settings SET value = 'abc' WHERE key = 'slider'", "slider"},
      {"UPDATE settings SET value = 'lots' WHERE key = 'score'", "score"},
      {"UPDATE settings SET value = 10000000000 WHERE key = 'score'", "score"},
      {"UPDATE settings SET value = 3 WHERE key = 'name'", "name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    store.ResetForTests();
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    ASSERT_TRUE(store.Open(dir.path));
    store.SetInt("level", 7);
    store.SetInt("score", 40);
    store.SetFloat("slider", 0.5f);
    store.SetString("name", "Ace");
    store.Close();
    store.ResetForTests();
    testutil::ExecOnFile(File(), c.sql);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.Open(dir.path));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(CorruptFiles().empty()) << "the file stays where it is";
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(fmt::format("\"{}\"", c.key)), std::string::npos) << log;
    EXPECT_EQ(store.GetInt("level"), 7);
    // The defaults -1, 1.0 and "-" differ from the stored values, so a lost key can be told from a
    // kept one. Only the key named by the case may fall back.
    EXPECT_EQ(store.GetInt("score", -1), std::string(c.key) == "score" ? -1 : 40);
    EXPECT_EQ(store.GetFloat("slider", 1.0f), std::string(c.key) == "slider" ? 1.0f : 0.5f);
    EXPECT_EQ(store.GetString("name", "-"), std::string(c.key) == "name" ? "-" : "Ace");

    store.SetInt("score", 41);
    store.SetFloat("slider", 0.25f);
    store.SetString("name", "Bo");
    store.Close();
    auto rows = testutil::ReadSettingsFile(File());
    EXPECT_EQ(rows["score"], "int=41") << "the next write mends the row";
    EXPECT_EQ(rows["slider"], "float=0.25");
    EXPECT_EQ(rows["name"], "text=Bo");
  }
}

TEST_F(SettingsStoreTest, UnusableDataDirectoryRunsOnMemory) {
  std::ofstream(dir.path / "plain-file") << "x";
  fs::create_directories(dir.path / "taken" / "settings.sqlite3");
  // Three ways to fail: the data directory is a plain file, its parent is a plain file so it
  // cannot be created, or a directory already sits where settings.sqlite3 should go.
  const fs::path cases[] = {dir.path / "plain-file", dir.path / "plain-file" / "vornal", dir.path / "taken"};
  for (const fs::path& dataDir : cases) {
    SCOPED_TRACE(dataDir);
    store.ResetForTests();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.Open(dataDir));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("memory"), std::string::npos) << log;

    EXPECT_FALSE(store.Persistent());
    // With no file behind the store, the saving calls must do no harm, and the value has to stay
    // readable.
    store.SetInt("score", 3);
    store.FlushIfDirty();
    store.Save();
    store.OnFocusLost();
    EXPECT_EQ(store.GetInt("score"), 3);
    store.Close();
  }
  EXPECT_TRUE(fs::is_regular_file(dir.path / "plain-file"));
}

// A settings file the player may read but not write: the stored values are used and
// changes stay in memory. Root writes through any mode bits, so as root the store is
// opened by a child running as user nobody; otherwise the write bits are taken off.
TEST_F(SettingsStoreTest, ReadOnlyFileOrDirectoryKeepsTheStoredSettings) {
  struct Case {
    const char* what;
    bool fileWritable, dirWritable, damaged;
    const char* expected;  // what the child saw
    const char* logHas;
  };
  const Case cases[] = {
      {"read-only file", false, true, false, "open=0 level=4 sensitivity=0.75 written=9", "stored settings are used"},
      {"read-only directory, so no WAL files", true, false, false, "open=0 level=4 sensitivity=0.75 written=9", "stored settings are used"},
      {"both read-only", false, false, false, "open=0 level=4 sensitivity=0.75 written=9", "stored settings are used"},
      {"damaged file in a read-only directory", true, false, true, "open=0 level=0 sensitivity=0 written=9",
       "cannot be moved aside"},
  };
  const bool root = geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.ResetForTests();
    // Entries cannot be removed from a directory without write permission, so the owner's bits
    // come back before the clean-up.
    fs::permissions(dir.path, fs::perms::owner_all);
    fs::remove_all(dir.path);
    fs::create_directories(dir.path);
    if (c.damaged) {
      std::ofstream(File(), std::ios::binary) << std::string(4096, 'G');
    } else {
      ASSERT_TRUE(store.Open(dir.path));
      store.SetInt("level", 4);
      store.SetFloat("sensitivity", 0.75f);
      store.Close();
      store.ResetForTests();
    }
    // As root the mode bits stay at 0755 and 0644, and ownership decides instead: the chown calls
    // below give the child's user what it may write and leave the rest with root. Otherwise a
    // protected item gets 0555 or 0444.
    auto mode = [root](bool writable, bool isDir) {
      return static_cast<fs::perms>(writable || root ? (isDir ? 0755 : 0644) : (isDir ? 0555 : 0444));
    };
    fs::permissions(File(), mode(c.fileWritable, false));
    fs::permissions(dir.path, mode(c.dirWritable, true));
    if (root) {
      ASSERT_EQ(chown(File().c_str(), c.fileWritable ? 65534 : 0, 0), 0);
      ASSERT_EQ(chown(dir.path.c_str(), c.dirWritable ? 65534 : 0, 0), 0);
    }

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(out[0]);
      // Ends the child as well as sending the text, so nothing after a call to it runs. Leaving by
      // _exit also keeps the child from deleting the shared scratch directory.
      auto report = [&](const std::string& text) {
        (void)!write(out[1], text.data(), text.size());
        _exit(0);
      };
      // The group has to change first, because after setuid the process no longer has the right to
      // change it.
      if (root && (setgid(65534) != 0 || setuid(65534) != 0)) report("skip: cannot become user nobody");
      // Checks that the setup really takes effect for this user; if the system ignores the bits,
      // the case would prove nothing, so the test is skipped instead.
      if ((access(File().c_str(), W_OK) == 0) != c.fileWritable || (access(dir.path.c_str(), W_OK) == 0) != c.dirWritable)
        report("skip: the mode bits do not stop this user");
      testing::internal::CaptureStderr();
      bool opened = store.Open(dir.path);
      std::string log = testing::internal::GetCapturedStderr();
      // Taken before the write, so it shows what was loaded from disk; "written=" is added after
      // Close and shows what memory holds by then.
      std::string seen = fmt::format("open={} level={} sensitivity={}", int(opened), store.GetInt("level"),
                                     store.GetFloat("sensitivity"));
      store.SetInt("level", 9);
      store.FlushIfDirty();
      store.Save();
      store.Close();
      report(fmt::format("{} written={}\n{}", seen, store.GetInt("level"), log));
    }
    // The parent must close its own copy of the write end, or the read loop below would never see
    // end of file after the child exits.
    close(out[1]);
    std::string got;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Restored before the assertions, since an early return would otherwise leave ScratchDir a
    // directory it cannot empty.
    fs::permissions(dir.path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << got;
    if (got.starts_with("skip")) GTEST_SKIP() << got;

    std::string line = got.substr(0, got.find('\n'));
    std::string log = got.substr(line.size() + 1);
    EXPECT_EQ(line, c.expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("memory"), std::string::npos) << log;
    EXPECT_NE(log.find(c.logHas), std::string::npos) << log;
    std::map<std::string, std::string> stored;
    // In the damaged case the file is no database, so the reader's query fails and it returns an
    // empty map, which matches the empty map expected here.
    if (!c.damaged) stored = {{"level", "int=4"}, {"sensitivity", "float=0.75"}};
    EXPECT_EQ(testutil::ReadSettingsFile(File()), stored) << "the write stayed in memory";
    EXPECT_TRUE(CorruptFiles().empty());
  }
}

TEST_F(SettingsStoreTest, EntriesPrintAsOneJsonObject) {
  store.SetInt("level", 3);
  store.SetFloat("slider", 0.1f);
  store.SetString("Customized2", "true");
  auto entries = store.Entries();
  ASSERT_EQ(entries.size(), 3u);
  // Customized2 was written last but comes first: entries are sorted by key, and capitals come
  // before small letters in byte order.
  EXPECT_EQ(entries[0].key, "Customized2");
  EXPECT_EQ(entries[0].type, SettingsStore::Type::Text);

  // Comparing parsed values ignores spacing and member order. The float must be printed as 0.1;
  // widened to a double it would read about 0.100000001 and not compare equal.
  auto json = nlohmann::json::parse(store.EntriesJson());
  EXPECT_EQ(json, nlohmann::json::parse(R"({
    "Customized2": {"type": "text", "value": "true"},
    "level": {"type": "int", "value": 3},
    "slider": {"type": "float", "value": 0.1}
  })"));
}

// Uses no fixture, because only the environment matters. A relative XDG_DATA_HOME must be ignored
// like an unset one, leaving the path under HOME.
TEST(SettingsStoreDataDir, FollowsXdgThenHome) {
  // Copied into strings because a later setenv or unsetenv may invalidate the pointer getenv
  // returned; the copies are used to restore the environment at the end.
  std::string xdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", "/home/pilot", 1);
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(SettingsStore::DefaultDataDir(), fs::path("/data/vornal"));
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(SettingsStore::DefaultDataDir(), fs::path("/home/pilot/.local/share/vornal"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SettingsStore::DefaultDataDir(), fs::path("/home/pilot/.local/share/vornal"));
  setenv("HOME", home.c_str(), 1);
  if (!xdg.empty()) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

}  // namespace
