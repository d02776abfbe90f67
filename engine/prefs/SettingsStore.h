#pragma once
// The settings store: a typed map from a text key to a 32-bit int, a float or a text,
// cached in memory and kept in DATA_DIR/settings.sqlite3.
//
// Reads and writes touch memory only; changed keys reach the file in one transaction when
// the engine calls FlushIfDirty at the end of a frame, and at once on Save, OnFocusLost
// and Close. The file runs in WAL mode with synchronous=NORMAL: a commit is a single append
// to the log with no fsync, so a crash of the game loses nothing that was flushed (at most
// the frame in progress) and a power cut can only drop the last commits, never damage the
// file. Save, OnFocusLost and Close also checkpoint, which syncs, so they survive a power cut.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
 public:
  enum class Type { Int, Float, Text };
  using Value = std::variant<std::int32_t, float, std::string>;  // index follows Type
  struct Entry {
    std::string key;
    Type type;
    Value value;
  };

  static SettingsStore& Get();
  // $XDG_DATA_HOME/vornal, else ~/.local/share/vornal.
  static std::filesystem::path DefaultDataDir();
  static std::string_view TypeName(Type type);  // "int", "float", "text"

  // Loads DATA_DIR/settings.sqlite3, replacing what memory holds. Returns false when the
  // store has to run on memory for this run (the reason is logged once); a file that can
  // be read but not written still gives its settings, and changes stay in memory.
  // A damaged file (failing SQLite's integrity check, or not ours) is moved aside as
  // settings.sqlite3.corrupt-TIME and the game starts fresh; one whose table refuses the
  // game's writes is moved aside too, its settings carried into the fresh file, as are all
  // settings when a flush finds the file damaged during the run.
  bool Open(const std::filesystem::path& dataDir);
  // Reads DATA_DIR/settings.sqlite3 into memory and lets go of it, creating, changing and
  // moving nothing: a missing file gives no entries. False, with the problem, for a file
  // that is damaged or cannot be read.
  bool LoadForReading(const std::filesystem::path& dataDir, std::string& problem);
  // Flushes and lets go of the file; entries stay readable in memory.
  void Close();
  // Close, then forget every entry: a fresh install for the next test.
  void ResetForTests();

  bool Persistent() const { return db_ != nullptr; }
  const std::filesystem::path& FilePath() const { return file_; }

  // A read of an absent key, or of a key written with another type, returns the default.
  std::int32_t GetInt(std::string_view key) const { return GetInt(key, 0); }
  std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
  float GetFloat(std::string_view key) const { return GetFloat(key, 0.0f); }
  float GetFloat(std::string_view key, float fallback) const;
  std::string GetString(std::string_view key) const { return GetString(key, {}); }
  std::string GetString(std::string_view key, std::string_view fallback) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // An explicit request: the changed keys go to disk now.
  void Save();
  // Once per frame, after everything else: one transaction with the changed keys only.
  void FlushIfDirty();
  void OnFocusLost();
  bool Dirty() const { return !dirty_.empty(); }
  // Moves on whenever a value may have changed, so a reader can keep what it read until then.
  std::uint64_t Revision() const { return revision_; }

  // Sees every write call, changed or not, in call order.
  void SetWriteObserverForTests(std::function<void(std::string_view key)> observer) { observer_ = std::move(observer); }

  // All entries, sorted by key.
  std::vector<Entry> Entries() const;
  // {"key": {"type": "int" | "float" | "text", "value": ...}, ...}, keys sorted.
  std::string EntriesJson(int indent = 2) const;

  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

 private:
  SettingsStore() = default;
  ~SettingsStore();

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Value, Hash, std::equal_to<>>;

  const Value* Find(std::string_view key, Type wanted) const;
  void Set(std::string_view key, Value value);
  enum class Opened { Ok, ReadOnly, Damaged, RefusesWrites, Unusable };
  Opened OpenFile(std::string& reason);
  Opened OpenWritable(std::string& reason);
  Opened LoadReadOnly(std::string& reason, bool fileAlone = false);
  Opened LoadRows(std::string& reason, bool readOnly);
  Opened ProbeWrites(std::string& reason);
  int WriteRow(std::string_view key, const Value& value);  // an SQLite result code
  bool Rebuild(std::string_view what, const std::string& why);
  void BuildFresh();
  static bool CreateSchema(sqlite3* db, std::string& reason);
  bool MoveAside(std::string& movedTo, std::string& reason);
  bool Flush(bool durable);
  void CloseFile(bool quiet);
  void Disconnect();  // no flush: for files that failed to open
  std::string DirtyJson() const;

  Map entries_;
  std::unordered_set<std::string, Hash, std::equal_to<>> dirty_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::vector<std::string> badRows_;  // rows skipped by the last load, said once it has opened
  bool quiet_ = false;
  bool rebuilding_ = false;  // a fresh file's first flush does not rebuild again
  std::uint64_t revision_ = 1;
  std::function<void(std::string_view)> observer_;
};

}  // namespace engine
