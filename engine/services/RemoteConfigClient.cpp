/*
 * Moves configuration values through three maps: defaults set by the game, a fetched document
 * waiting its turn, and the active values that reads prefer. FetchAsync starts a worker thread
 * that downloads and parses with no lock held, then takes the mutex to store the result and the
 * status. ActivateAsync makes the stored document active. The client and its workers share one
 * State, and its mutex guards everything in it. Callbacks are posted to the main thread's queue,
 * so none runs while that mutex is held by its caller.
 */
#include "engine/services/RemoteConfigClient.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <ctime>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/UtcTime.h"
#include "engine/core/MainThread.h"
#include "engine/services/Http.h"

namespace engine {

using Clock = std::chrono::system_clock;
using Values = std::map<std::string, std::string, std::less<>>;

struct RemoteConfigClient::State {
  mutable std::mutex mutex;
  RemoteConfigSource source;
  Values defaults;
  Values fetched;  // waiting for activation
  // Set by a successful fetch and cleared by activation, so one document is activated once.
  bool fetchedNew = false;
  Values active;
  ConfigInfo info;
  int inFlight = 0;
  // While set, new fetches are refused and running ones end as canceled; only ResetForTests clears
  // it.
  bool shutDown = false;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::vector<Worker> workers;

  // Call with the mutex held. A worker still running must be kept rather than joined: it needs the
  // same mutex to store its result, so waiting for it here would deadlock. A finished one has
  // already released the mutex, and must be joined before its thread object is destroyed.
  void JoinFinished() {
    std::vector<Worker> keep;
    for (auto& w : workers) {
      if (*w.finished)
        w.thread.join();
      else
        keep.push_back(std::move(w));
    }
    workers.swap(keep);
  }
};

namespace {

constexpr std::size_t kMaxDocument = 64 * 1024;
constexpr std::size_t kMaxEntries = 256;

struct Download {
  bool ok = false;
  bool throttled = false;
  long retryAfter = -1;
  std::string problem;  // for the log: names the source
  Values values;
};

// A value's text: texts as they are, booleans and integers in their usual spelling;
// anything else keeps its JSON form, which no boolean read accepts.
std::string ValueText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  return v.dump();
}

void ParseDocument(const std::string& where, const std::string& body, Download& d) {
  // With exceptions turned off, bad JSON gives a discarded value; a parse exception escaping the
  // worker thread would end the program.
  auto doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded()) {
    d.problem = where + ": the answer is not JSON";
    return;
  }
  if (!doc.is_object()) {
    d.problem = where + ": expected a JSON object of values";
    return;
  }
  if (doc.size() > kMaxEntries) {
    d.problem = where + ": more than " + std::to_string(kMaxEntries) + " values";
    return;
  }
  // An empty object passes as a successful fetch with no values.
  for (auto& [key, value] : doc.items()) d.values[key] = ValueText(value);
  d.ok = true;
}

// Refusing both kinds of slash as well as the two dot names keeps the joined path directly inside
// the data directory.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

Download FetchFile(const RemoteConfigSource& source, std::string_view name) {
  Download d;
  std::string where = "remote config file:" + std::string(name);
  if (!PlainFileName(name)) {
    d.problem = where + ": only a plain file name in the data directory is read";
    return d;
  }
  std::ifstream in(source.dataDir / std::string(name), std::ios::binary);
  if (!in) {
    d.problem = where + ": no such file in " + source.dataDir.string();
    return d;
  }
  // One byte more than the limit is requested, so a file of exactly 65536 bytes passes and a
  // longer one shows itself by filling the buffer, without being read whole.
  std::string body(kMaxDocument + 1, '\0');
  in.read(body.data(), static_cast<std::streamsize>(body.size()));
  body.resize(static_cast<std::size_t>(in.gcount()));
  if (body.size() > kMaxDocument) {
    d.problem = where + ": larger than " + std::to_string(kMaxDocument) + " bytes";
    return d;
  }
  ParseDocument(where, body, d);
  return d;
}

Download FetchUrl(const RemoteConfigSource& source) {
  Download d;
  std::string where = "remote config " + source.location;
  auto url = Http::ParseUrl(source.location);
  if (!url) {
    d.problem = where + ": not an http(s) URL";
    return d;
  }
  Http::Limits limits;
  // Connecting gets at most 2 seconds and never more than the whole timeout: 5000 ms gives 2000,
  // 1000 ms gives 1000.
  limits.connect = std::min(source.timeout, std::chrono::milliseconds(2000));
  limits.transfer = source.timeout;
  limits.maxBody = kMaxDocument;
  Http::Response r = Http::Get(*url, limits);
  // Status 429 and status 0 also fail Ok(), so they are handled before it to keep the throttling
  // data and the transport's own error text.
  if (r.status == 429) {
    d.throttled = true;
    d.retryAfter = r.retryAfter;
    d.problem = where + ": throttled by the server";
    return d;
  }
  if (r.status == 0) {
    d.problem = where + ": " + r.error;
    return d;
  }
  if (!r.Ok()) {
    d.problem = where + ": HTTP status " + std::to_string(r.status);
    return d;
  }
  ParseDocument(where, r.body, d);
  return d;
}

Download Fetch(const RemoteConfigSource& source) {
  if (source.location.empty()) {
    Download d;
    d.problem = "remote config: no source is set";
    return d;
  }
  // Skips the 5 characters of the prefix; the view stays valid because source outlives the call.
  if (source.location.rfind("file:", 0) == 0) return FetchFile(source, std::string_view(source.location).substr(5));
  return FetchUrl(source);
}

}  // namespace

RemoteConfigClient::RemoteConfigClient() : state_(std::make_shared<State>()) {}

RemoteConfigClient::~RemoteConfigClient() { Shutdown(); }

RemoteConfigClient& RemoteConfigClient::DefaultInstance() {
  static RemoteConfigClient client;
  return client;
}

void RemoteConfigClient::SetSource(RemoteConfigSource source) {
  std::lock_guard lock(state_->mutex);
  state_->source = std::move(source);
}

void RemoteConfigClient::SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done) {
  {
    std::lock_guard lock(state_->mutex);
    // Merges into the earlier defaults: a repeated key takes the new text and the others stay. The
    // values are readable as soon as this call returns; only the callback is deferred.
    for (auto& [k, v] : defaults) state_->defaults[k] = v;
  }
  MainThread::Post([done = std::move(done)] {
    if (done) done();
  });
}

void RemoteConfigClient::FetchAsync(std::chrono::seconds, std::function<void(TaskStatus)> done) {
  std::lock_guard lock(state_->mutex);
  state_->JoinFinished();
  auto now = Clock::now();
  // Inside a throttling period the server is not asked at all.
  if (state_->info.throttledEndTime > now || state_->shutDown) {
    TaskStatus status = state_->shutDown ? TaskStatus::Canceled : TaskStatus::Faulted;
    // With a fetch still in flight the status stays Pending, and that fetch reports its own
    // outcome.
    if (!state_->shutDown && state_->inFlight == 0) {
      state_->info.lastFetchStatus = LastFetchStatus::Failure;
      state_->info.lastFetchFailureReason = FetchFailureReason::Throttled;
    }
    MainThread::Post([done = std::move(done), status] {
      if (done) done(status);
    });
    return;
  }
  ++state_->inFlight;
  state_->info.lastFetchStatus = LastFetchStatus::Pending;
  auto finished = std::make_shared<std::atomic<bool>>(false);
  // The worker copies the source, so a later SetSource affects only later fetches. Its share of
  // State keeps the mutex and maps alive while it runs. This thread still holds the mutex, so the
  // worker cannot store a result before it is listed in workers.
  std::thread worker([st = state_, source = state_->source, done = std::move(done), finished] {
    Download d = Fetch(source);
    TaskStatus status = d.ok ? TaskStatus::Completed : TaskStatus::Faulted;
    {
      std::lock_guard lock(st->mutex);
      --st->inFlight;
      auto now = Clock::now();
      if (st->shutDown) {
        status = TaskStatus::Canceled;
      } else if (d.ok) {
        // Replaces the whole waiting document, so keys missing from the new one are dropped. Of
        // two overlapping fetches, the one that ends last wins, whichever started first.
        st->fetched = std::move(d.values);
        st->fetchedNew = true;
        st->info.fetchTime = now;
      } else {
        st->info.lastFetchFailureReason = d.throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
        // A server answer of 120 blocks fetches for 120 seconds; -1 means no time was given, so
        // the source's own period applies.
        if (d.throttled)
          st->info.throttledEndTime =
              now + (d.retryAfter >= 0 ? std::chrono::seconds(d.retryAfter) : source.throttleWithoutRetryAfter);
      }
      // While another fetch is on its way the client's status stays pending.
      if (st->inFlight > 0)
        st->info.lastFetchStatus = LastFetchStatus::Pending;
      else if (status != TaskStatus::Canceled)
        st->info.lastFetchStatus = d.ok ? LastFetchStatus::Success : LastFetchStatus::Failure;
    }
    MainThread::Post([done, status, problem = std::move(d.problem)] {
      if (!problem.empty()) Log::Warn(problem);
      if (done) done(status);
    });
    *finished = true;
  });
  state_->workers.push_back({std::move(worker), finished});
}

void RemoteConfigClient::ActivateAsync(std::function<void(bool)> done) {
  bool activated = false;
  {
    std::lock_guard lock(state_->mutex);
    if (state_->fetchedNew) {
      // The whole active map is replaced, so a key absent from the new document falls back to its
      // default.
      state_->active = state_->fetched;
      state_->fetchedNew = false;
      activated = true;
    }
  }
  MainThread::Post([done = std::move(done), activated] {
    if (done) done(activated);
  });
}

ConfigInfo RemoteConfigClient::Info() const {
  std::lock_guard lock(state_->mutex);
  return state_->info;
}

// Returns a copy, which stays valid after the lock is released even if an activation replaces the
// map.
std::optional<std::string> RemoteConfigClient::GetValue(std::string_view key) const {
  std::lock_guard lock(state_->mutex);
  if (auto it = state_->active.find(key); it != state_->active.end()) return it->second;
  if (auto it = state_->defaults.find(key); it != state_->defaults.end()) return it->second;
  return std::nullopt;
}

void RemoteConfigClient::Shutdown() {
  std::vector<State::Worker> workers;
  {
    std::lock_guard lock(state_->mutex);
    state_->shutDown = true;
    // Taking the list out under the lock leaves nothing for a second call, such as the
    // destructor's, to join twice.
    workers.swap(state_->workers);
  }
  // Joined without the lock, since each worker needs it to record its end.
  for (auto& w : workers) w.thread.join();
}

void RemoteConfigClient::ResetForTests() {
  // Joins the workers first, so none can write an old result into the cleared state.
  Shutdown();
  std::lock_guard lock(state_->mutex);
  RemoteConfigSource source;
  state_->source = source;
  state_->defaults.clear();
  state_->fetched.clear();
  state_->fetchedNew = false;
  state_->active.clear();
  state_->info = ConfigInfo{};
  state_->inFlight = 0;
  state_->shutDown = false;
}

namespace {
int dependencyStatus = Dependencies::kAvailable;
}

void Dependencies::CheckAndFixDependenciesAsync(std::function<void(int)> done) {
  // Read at the time of the call; a status set later does not change an answer already posted.
  int status = dependencyStatus;
  MainThread::Post([done = std::move(done), status] {
    if (done) done(status);
  });
}

void Dependencies::SetStatusForTests(int status) { dependencyStatus = status; }

std::string FormatTime(Clock::time_point t) { return UtcText(Clock::to_time_t(t), "%Y-%m-%d %H:%M:%S UTC"); }

}  // namespace engine
