#include "engine/prefs/SettingsStore.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kFileName = "settings.sqlite3";
constexpr int kSchemaVersion = 1;

// The value column has no declared type, so SQLite keeps each value in the class it was bound with.
constexpr const char* kSchema =
    "CREATE TABLE settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'text')),"
    " value NOT NULL);"
    "PRAGMA user_version = 1;";

constexpr const char* kUpsert =
    "INSERT INTO settings(key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

std::string ErrorText(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

bool Exec(sqlite3* db, const char* sql, std::string& reason) {
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  reason = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return false;
}

bool IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

// integrity_check reports many lines under a header; the first real one says enough.
std::string FirstProblem(std::string_view report) {
  constexpr std::string_view header = "*** in database main ***";
  if (report.starts_with(header)) report.remove_prefix(header.size());
  while (!report.empty() && report.front() == '\n') report.remove_prefix(1);
  return std::string(report.substr(0, report.find('\n')));
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// The shortest decimal that reads back as the same float, so 0.1f prints as 0.1.
double ShortestDouble(float f) {
  if (!std::isfinite(f)) return f;
  return std::strtod(fmt::format("{}", f).c_str(), nullptr);
}

// A file name as an SQLite URI path: every byte but the plain ones percent-encoded.
std::string UriPath(const std::filesystem::path& file) {
  std::string out;
  for (unsigned char c : file.string()) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos;
    if (plain)
      out += static_cast<char>(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

SettingsStore& SettingsStore::Get() {
  static SettingsStore store;
  return store;
}

// The log may already be gone during static destruction, so this last flush says nothing.
SettingsStore::~SettingsStore() { CloseFile(true); }

std::filesystem::path SettingsStore::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "vornal";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "vornal";
  return std::filesystem::current_path() / ".vornal";
}

std::string_view SettingsStore::TypeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::Text: return "text";
  }
  return "?";
}

bool SettingsStore::Open(const std::filesystem::path& dataDir) {
  CloseFile(false);
  ++revision_;
  entries_.clear();
  dirty_.clear();
  file_ = dataDir / kFileName;

  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir)) {
    Log::Warnf("settings: cannot use data directory {} ({}); settings are kept in memory for this run",
               dataDir.string(), ec ? ec.message() : "not a directory");
    return false;
  }

  std::string reason;
  Opened result = OpenFile(reason);
  if (result == Opened::RefusesWrites) return Rebuild("refused writes", reason);
  if (result == Opened::Damaged) {
    std::string movedTo;
    if (!MoveAside(movedTo, reason)) {
      Log::Warnf("settings: {} is damaged and cannot be moved aside ({}); settings are kept in memory for this run",
                 file_.string(), reason);
      return false;
    }
    Log::Warnf("settings: {} was damaged ({}); moved it to {} and starting with fresh settings", file_.string(),
               reason, movedTo);
    result = OpenFile(reason);
  }
  if (result == Opened::Ok || result == Opened::ReadOnly)
    for (const std::string& bad : badRows_) Log::Warnf("settings: {} in {}; reads give the default", bad, file_.string());
  badRows_.clear();
  if (result == Opened::ReadOnly) {
    Log::Warnf("settings: cannot write {} ({}); the stored settings are used and changes are kept in memory for this run",
               file_.string(), reason);
    return false;
  }
  if (result != Opened::Ok) {
    Log::Warnf("settings: cannot use {} ({}); settings are kept in memory for this run", file_.string(), reason);
    return false;
  }
  Log::Debugf("settings: {} ({} entries)", file_.string(), entries_.size());
  return true;
}

// The old file goes aside, as a damaged one does, and what memory holds carries over to a
// fresh one. `what` says what was wrong with it ("refused writes").
bool SettingsStore::Rebuild(std::string_view what, const std::string& why) {
  Disconnect();
  ++revision_;
  Map kept = std::move(entries_);
  std::vector<std::string> bad = std::move(badRows_);
  std::string reason, movedTo;
  if (!MoveAside(movedTo, reason)) {
    entries_ = std::move(kept);
    Log::Warnf("settings: {} {} ({}) and cannot be moved aside ({}); changes are kept in memory for this run",
               file_.string(), what, why, reason);
    return false;
  }
  Opened result = OpenFile(reason);
  for (auto& [key, value] : kept) {
    dirty_.insert(key);
    entries_.insert_or_assign(key, std::move(value));
  }
  if (result != Opened::Ok) {
    Log::Warnf("settings: {} {} ({}) and was moved to {}; cannot start a fresh file ({}); settings are kept in memory for this run",
               file_.string(), what, why, movedTo, reason);
    return false;
  }
  rebuilding_ = true;
  Flush(true);
  rebuilding_ = false;
  Log::Warnf("settings: {} {} ({}); moved it to {} and carried its {} settings into a fresh file", file_.string(), what,
             why, movedTo, entries_.size());
  for (const std::string& b : bad) Log::Warnf("settings: {} in {}; reads give the default", b, movedTo);
  return true;
}

bool SettingsStore::LoadForReading(const std::filesystem::path& dataDir, std::string& problem) {
  CloseFile(false);
  ++revision_;
  entries_.clear();
  dirty_.clear();
  file_ = dataDir / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    if (!ec) return true;
    problem = fmt::format("{} cannot be read ({})", file_.string(), ec.message());
    return false;
  }
  std::string reason;
  // Reading through a log makes its index, and leaves the pair behind; with no log the
  // file alone holds everything.
  bool logged = std::filesystem::exists(file_.string() + "-wal", ec);
  Opened result = LoadReadOnly(reason, !logged);
  for (const std::string& bad : badRows_) Log::Warnf("settings: {} in {}; left out", bad, file_.string());
  badRows_.clear();
  if (result == Opened::Ok) return true;
  problem = fmt::format("{} {} ({})", file_.string(), result == Opened::Damaged ? "is damaged" : "cannot be read", reason);
  return false;
}

// A file that cannot be written (read-only, or in a directory where the log cannot be made)
// still holds the player's settings: they are read, and changes stay in memory.
SettingsStore::Opened SettingsStore::OpenFile(std::string& reason) {
  Opened result = OpenWritable(reason);
  std::error_code ec;
  if (result != Opened::Unusable || !std::filesystem::exists(file_, ec)) return result;
  std::string readReason;
  Opened loaded = LoadReadOnly(readReason);
  if (loaded == Opened::Damaged) reason = readReason;
  return loaded == Opened::Ok ? Opened::ReadOnly : loaded;
}

// A first start builds the file under a side name with no syncs, syncs it once and moves it
// into place: a crash leaves the file whole or absent. Made in place, its log mode and table
// took eight disk syncs. Where this cannot be done the file is made in place.
void SettingsStore::BuildFresh() {
  std::error_code ec;
  if (std::filesystem::exists(file_, ec) || ec) return;
  // Another copy of the game building its file in this folder holds the folder's lock:
  // this one then makes the file in place, leaving the other's side file alone.
  const int folder = open(file_.parent_path().empty() ? "." : file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  struct Unlock {
    int fd;
    ~Unlock() { close(fd); }
  } unlock{folder};
  if (flock(folder, LOCK_EX | LOCK_NB) != 0) return;
  // One name, so a start killed half-way leaves nothing the next one does not clear.
  const std::string side = file_.string() + ".new";
  auto removeSide = [&] {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(side + suffix, ec);
  };
  removeSide();
  sqlite3* db = nullptr;
  std::string reason;
  bool built = sqlite3_open_v2(side.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
               Exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = WAL;", reason) && CreateSchema(db, reason);
  // Closing checkpoints the log into the file and removes it.
  built = sqlite3_close(db) == SQLITE_OK && built;
  if (built) {
    int fd = open(side.c_str(), O_RDWR | O_CLOEXEC);
    built = fd >= 0 && fdatasync(fd) == 0;
    if (fd >= 0) close(fd);
  }
  // Never over a file another copy of the game made meanwhile.
  if (built && renameat2(AT_FDCWD, side.c_str(), AT_FDCWD, file_.c_str(), RENAME_NOREPLACE) == 0) return;
  removeSide();
}

SettingsStore::Opened SettingsStore::OpenWritable(std::string& reason) {
  Disconnect();
  entries_.clear();
  BuildFresh();
  std::error_code sizeError;
  const bool empty = !std::filesystem::exists(file_, sizeError) || std::filesystem::file_size(file_, sizeError) == 0;
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    reason = ErrorText(db_, rc);
    Disconnect();
    return Opened::Unusable;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 250);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    Disconnect();
    return Opened::Unusable;
  }
  // A new file starts in the log mode it is kept in: made in the rollback journal and then
  // turned over, its table took four more disk syncs at every first start.
  if (empty && !sizeError && !Exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", reason)) {
    Disconnect();
    return Opened::Unusable;
  }
  Opened loaded = LoadRows(reason, false);
  if (loaded != Opened::Ok) {
    Disconnect();
    entries_.clear();
    return loaded;
  }
  if (!Exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;", reason)) {
    Disconnect();
    entries_.clear();
    return Opened::Unusable;
  }
  Opened probed = ProbeWrites(reason);
  if (probed != Opened::Ok) {
    Disconnect();
    // A file that refuses writes still gives its settings, to carry into a fresh one.
    if (probed != Opened::RefusesWrites) entries_.clear();
  }
  return probed;
}

// Tries the game's writes of each kind and undoes them. A table that reads well can still
// refuse them (no unique key, an extra NOT NULL column, a view in its place, a trigger), and
// would then never save a setting again.
SettingsStore::Opened SettingsStore::ProbeWrites(std::string& reason) {
  auto refused = [&](int rc) {
    rc &= 0xff;
    return rc == SQLITE_ERROR || rc == SQLITE_CONSTRAINT || rc == SQLITE_MISMATCH;
  };
  int rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db_);
    return refused(rc) ? Opened::RefusesWrites : Opened::Unusable;
  }
  // Where the log's index cannot be made the file still reads, and fails at the first write.
  // A file another copy of the game holds is tried at the first flush.
  rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return (rc & 0xff) == SQLITE_BUSY ? Opened::Ok : Opened::Unusable;
  }
  constexpr std::string_view probeKey = "\x01write-probe";
  for (const Value& value : {Value(std::int32_t{1}), Value(0.5f), Value(std::string("probe"))}) {
    rc = WriteRow(probeKey, value);
    if (rc != SQLITE_DONE) {
      reason = sqlite3_errmsg(db_);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return refused(rc) ? Opened::RefusesWrites : Opened::Unusable;
    }
  }
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return Opened::Ok;
}

int SettingsStore::WriteRow(std::string_view key, const Value& value) {
  auto type = static_cast<Type>(value.index());
  std::string_view typeName = TypeName(type);
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 2, typeName.data(), static_cast<int>(typeName.size()), SQLITE_STATIC);
  if (type == Type::Int) sqlite3_bind_int(upsert_, 3, std::get<std::int32_t>(value));
  if (type == Type::Float) sqlite3_bind_double(upsert_, 3, std::get<float>(value));
  if (type == Type::Text) {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return rc;
}

// mode=ro reads a WAL file through its log; immutable=1 is for a directory where not even
// the log's index can be made, and reads the file alone.
SettingsStore::Opened SettingsStore::LoadReadOnly(std::string& reason, bool fileAlone) {
  Opened result = Opened::Unusable;
  for (const char* query : {"?mode=ro", "?immutable=1"}) {
    if (fileAlone && query[1] == 'm') continue;
    Disconnect();
    entries_.clear();
    std::string uri = "file:" + UriPath(file_) + query;
    int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      sqlite3_busy_timeout(db_, 250);
      result = LoadRows(reason, true);
    } else {
      reason = ErrorText(db_, rc);
    }
    if (result != Opened::Unusable) break;
  }
  Disconnect();
  if (result != Opened::Ok) entries_.clear();
  return result;
}

// Reads every row into memory, or says why the file is not a settings file of ours.
SettingsStore::Opened SettingsStore::LoadRows(std::string& reason, bool readOnly) {
  auto failed = [&](int rc) {
    reason = ErrorText(db_, rc);
    return IsDamage(rc) ? Opened::Damaged : Opened::Unusable;
  };
  Statement check;
  // The full check, not the quick one: a key changed in the table but not in its index
  // passes the quick check, and then every write of it fails as damage. The file is small.
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check.stmt, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  while ((rc = sqlite3_step(check.stmt)) == SQLITE_ROW) {
    auto line = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
    if (!line || std::string_view(line) != "ok") {
      reason = fmt::format("failed its integrity check: {}", FirstProblem(line ? line : ""));
      return Opened::Damaged;
    }
  }
  if (rc != SQLITE_DONE) return failed(rc);

  Statement version;
  rc = sqlite3_prepare_v2(db_, "SELECT (SELECT user_version FROM pragma_user_version),"
                               " (SELECT count(*) FROM sqlite_schema)", -1, &version.stmt, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  rc = sqlite3_step(version.stmt);
  if (rc != SQLITE_ROW) return failed(rc);
  int userVersion = sqlite3_column_int(version.stmt, 0);
  int objects = sqlite3_column_int(version.stmt, 1);
  if (userVersion == 0 && objects == 0) return readOnly || CreateSchema(db_, reason) ? Opened::Ok : Opened::Unusable;
  if (userVersion != kSchemaVersion) {
    reason = fmt::format("not a settings file of this game (schema version {}, expected {})", userVersion, kSchemaVersion);
    return Opened::Damaged;
  }

  badRows_.clear();
  Statement rows;
  rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &rows.stmt, nullptr);
  if (rc != SQLITE_OK) {
    reason = fmt::format("unexpected table layout: {}", sqlite3_errmsg(db_));
    return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? Opened::Damaged : Opened::Unusable;
  }
  while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) {
    sqlite3_stmt* s = rows.stmt;
    auto text = [s](int column) {
      auto p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
      return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
    };
    std::string key = text(0);
    std::string type = text(1);
    int storage = sqlite3_column_type(s, 2);
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) {
      reason = "a key that is not text";
      return Opened::Damaged;
    }
    if (type == "int" && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        entries_.emplace(std::move(key), static_cast<std::int32_t>(v));
        continue;
      }
    } else if (type == "float" && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      entries_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
      continue;
    } else if (type == "text" && storage == SQLITE_TEXT) {
      entries_.emplace(std::move(key), text(2));
      continue;
    }
    // One odd row (edited by hand, say) costs only its own key, never the other settings;
    // the row is overwritten at the key's next write.
    badRows_.push_back(fmt::format("key \"{}\" holds a value that is not a valid {}", key, type));
  }
  if (rc != SQLITE_DONE) return failed(rc);
  return Opened::Ok;
}

bool SettingsStore::CreateSchema(sqlite3* db, std::string& reason) {
  std::string sql = fmt::format("BEGIN; {} COMMIT;", kSchema);
  if (Exec(db, sql.c_str(), reason)) return true;
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool SettingsStore::MoveAside(std::string& movedTo, std::string& reason) {
  std::filesystem::path base = file_;
  base += ".corrupt-" + Timestamp();
  std::filesystem::path target = base;
  for (int n = 1; std::filesystem::exists(target); ++n) target = std::filesystem::path(base.string() + "-" + std::to_string(n));
  std::error_code ec;
  std::filesystem::rename(file_, target, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  // The log belongs to the damaged file; keep the two together under the new name.
  auto sidecar = [&](const char* suffix) { return std::filesystem::path(file_.string() + suffix); };
  if (std::filesystem::exists(sidecar("-wal"), ec)) std::filesystem::rename(sidecar("-wal"), target.string() + "-wal", ec);
  std::filesystem::remove(sidecar("-shm"), ec);
  std::filesystem::remove(sidecar("-journal"), ec);
  movedTo = target.string();
  return true;
}

void SettingsStore::Close() { CloseFile(false); }

void SettingsStore::ResetForTests() {
  CloseFile(false);
  ++revision_;
  observer_ = nullptr;
  entries_.clear();
  dirty_.clear();
  file_.clear();
}

void SettingsStore::CloseFile(bool quiet) {
  if (!db_) return;
  quiet_ = quiet;
  Flush(true);
  quiet_ = false;
  Disconnect();
}

void SettingsStore::Disconnect() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

const SettingsStore::Value* SettingsStore::Find(std::string_view key, Type wanted) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  auto stored = static_cast<Type>(it->second.index());
  if (stored != wanted) {
    Log::WarnOnce(fmt::format("settings-read-type:{}", key),
                  fmt::format("settings: key \"{}\" holds {} but was read as {}; using the default", key,
                              TypeName(stored), TypeName(wanted)));
    return nullptr;
  }
  return &it->second;
}

std::int32_t SettingsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const Value* v = Find(key, Type::Int);
  return v ? std::get<std::int32_t>(*v) : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
  const Value* v = Find(key, Type::Float);
  return v ? std::get<float>(*v) : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* v = Find(key, Type::Text);
  return v ? std::get<std::string>(*v) : std::string(fallback);
}

void SettingsStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SettingsStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value))
    Log::WarnOnce(fmt::format("settings-nan:{}", key),
                  fmt::format("settings: key \"{}\" was set to NaN; it is kept in memory only", key));
  Set(key, value);
}

// Hot writers store the same value every frame; only a real change is worth a disk write.
void SettingsStore::Set(std::string_view key, Value value) {
  if (observer_) observer_(key);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    Value& old = it->second;
    if (old.index() == value.index()) {
      bool same = std::holds_alternative<float>(value)
                      ? std::bit_cast<std::uint32_t>(std::get<float>(old)) == std::bit_cast<std::uint32_t>(std::get<float>(value))
                      : old == value;
      if (same) return;
    } else {
      Log::WarnOnce(fmt::format("settings-write-type:{}", key),
                    fmt::format("settings: key \"{}\" held {} and is now written as {}", key,
                                TypeName(static_cast<Type>(old.index())), TypeName(static_cast<Type>(value.index()))));
    }
    old = std::move(value);
  } else {
    entries_.emplace(std::string(key), std::move(value));
  }
  ++revision_;
  if (!dirty_.contains(key)) dirty_.emplace(key);
}

void SettingsStore::Save() { Flush(true); }
void SettingsStore::OnFocusLost() { Flush(true); }
void SettingsStore::FlushIfDirty() {
  if (!dirty_.empty()) Flush(false);
}

// One transaction with every changed key. On failure the keys stay dirty and the next
// flush tries again. A durable flush also checkpoints the log into the file, which syncs.
bool SettingsStore::Flush(bool durable) {
  if (!db_) {
    dirty_.clear();
    return true;
  }
  std::string reason;
  auto fail = [&] {
    if (reason.empty()) reason = sqlite3_errmsg(db_);
    bool damaged = IsDamage(sqlite3_extended_errcode(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Damaged under the game (a disk fault, another program), the file would fail every
    // write from now on: what memory holds, which is everything, goes to a fresh file.
    if (damaged && !quiet_ && !rebuilding_) return Rebuild("was damaged while the game wrote to it", reason);
    if (!quiet_)
      Log::WarnOnce("settings-flush", fmt::format("settings: cannot write {} ({}); will retry", file_.string(), reason));
    return false;
  };
  if (!dirty_.empty()) {
    if (!Exec(db_, "BEGIN IMMEDIATE", reason)) return fail();
    for (const std::string& key : dirty_) {
      const Value& value = entries_.at(key);
      if (std::holds_alternative<float>(value) && std::isnan(std::get<float>(value))) continue;
      if (WriteRow(key, value) != SQLITE_DONE) return fail();
    }
    // Said before and after, so a run killed in between still tells what the file may hold.
    if (Log::DebugEnabled()) Log::Debugf("settings: committing {}", DirtyJson());
    if (!Exec(db_, "COMMIT", reason)) return fail();
    if (Log::DebugEnabled()) Log::Debug("settings: committed");
    dirty_.clear();
  }
  if (durable) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return true;
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
  std::vector<Entry> out;
  out.reserve(entries_.size());
  for (const auto& [key, value] : entries_) out.push_back({key, static_cast<Type>(value.index()), value});
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

namespace {
nlohmann::json EntryJson(const SettingsStore::Entry& e) {
  nlohmann::json value;
  if (e.type == SettingsStore::Type::Int) value = std::get<std::int32_t>(e.value);
  if (e.type == SettingsStore::Type::Float) value = ShortestDouble(std::get<float>(e.value));
  if (e.type == SettingsStore::Type::Text) value = std::get<std::string>(e.value);
  return {{"type", SettingsStore::TypeName(e.type)}, {"value", value}};
}
}  // namespace

std::string SettingsStore::EntriesJson(int indent) const {
  nlohmann::json all = nlohmann::json::object();
  for (const Entry& e : Entries()) all[e.key] = EntryJson(e);
  return all.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The keys the next commit writes, as EntriesJson prints them, on one line.
std::string SettingsStore::DirtyJson() const {
  nlohmann::json all = nlohmann::json::object();
  for (const std::string& key : dirty_) {
    const Value& v = entries_.at(key);
    auto type = static_cast<Type>(v.index());
    if (type == Type::Float && std::isnan(std::get<float>(v))) continue;
    all[key] = EntryJson({key, type, v});
  }
  return all.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
