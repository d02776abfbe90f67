/*
 * Records named events as numbered JSON lines and, when a collector URL is set, posts them there
 * in batches from a background thread. Append puts each event in the file and the in-memory queue,
 * and Send later takes it from the queue. Delivery is tracked by a single number, deliveredUpTo,
 * so sequence numbers must keep rising across runs. One mutex guards the shared state, and Send
 * lets go of it only while waiting or posting. Open loads what an earlier run kept and starts the
 * thread; Close stops it without sending the rest.
 */
#include "engine/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/UtcTime.h"
#include "engine/services/Http.h"

namespace engine::Analytics {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

struct Event {
  std::int64_t seq = 0;
  std::string line;
};

struct State {
  std::mutex mutex;
  std::condition_variable wake;
  Options options;
  std::deque<Event> events;  // as in the file, oldest first
  std::int64_t nextSeq = 1;
  std::int64_t deliveredUpTo = 0;
  std::ofstream out;
  std::thread sender;
  bool stop = false;
  // Set by Append and cleared by Send, both under the mutex, so an event added during a post is
  // not missed.
  bool news = false;
  bool outage = false;
  bool warnedFull = false;
  std::chrono::milliseconds retry{0};
  SteadyClock::time_point nextAttempt{};

  fs::path File() const { return options.dataDir / "analytics.jsonl"; }
  fs::path SentFile() const { return options.dataDir / "analytics.sent"; }
  bool OnDisk() const { return !options.dataDir.empty(); }
  // Walks back from the newest event and stops at the first delivered one, which works because seq
  // rises through the queue: with 4, 5, 6, 7 held and deliveredUpTo at 5, the count is 2.
  std::size_t UnsentCount() const {
    std::size_t n = 0;
    for (auto it = events.rbegin(); it != events.rend() && it->seq > deliveredUpTo; ++it) ++n;
    return n;
  }
};

State& S() {
  static State state;
  return state;
}

bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

std::string UtcNow() { return UtcText(std::time(nullptr), "%Y-%m-%dT%H:%M:%SZ"); }

// Replaced whole, so a crash leaves the old file or the new one.
bool WriteWhole(const fs::path& file, const std::string& text) {
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    o << text;
    if (!o.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  return !ec;
}

// Keeps the file within bounds: delivered events go first, then the oldest others.
void Trim(State& s) {
  if (s.events.size() <= kMaxEvents) return;
  // Cuts a tenth below the limit, so the whole file is not rewritten on every append once it is
  // full. A limit of 1000 would leave 900.
  std::size_t target = kMaxEvents - kMaxEvents / 10;
  std::size_t dropped = 0;
  while (s.events.size() > target && s.events.front().seq <= s.deliveredUpTo) s.events.pop_front();
  while (s.events.size() > target) {
    s.events.pop_front();
    ++dropped;
  }
  if (dropped && !s.warnedFull) {
    s.warnedFull = true;
    Log::Warnf("analytics: {} undelivered events dropped: the file keeps at most {}", dropped, kMaxEvents);
  }
  if (!s.OnDisk()) return;
  std::string text;
  for (auto& e : s.events) text += e.line + "\n";
  // Closed before the file is replaced and reopened after, so that later appends go to the new
  // file.
  s.out.close();
  WriteWhole(s.File(), text);
  s.out.open(s.File(), std::ios::app | std::ios::binary);
}

void Load(State& s) {
  s.events.clear();
  s.deliveredUpTo = 0;
  s.nextSeq = 1;
  if (!s.OnDisk()) return;
  std::error_code ec;
  fs::create_directories(s.options.dataDir, ec);
  if (std::ifstream sent(s.SentFile()); sent) sent >> s.deliveredUpTo;
  std::ifstream in(s.File());
  std::string line;
  int damaged = 0;
  while (std::getline(in, line)) {
    auto doc = nlohmann::json::parse(line, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("seq") || !doc["seq"].is_number_integer()) {
      ++damaged;
      continue;
    }
    std::int64_t seq = doc["seq"].get<std::int64_t>();
    // A repeated or falling number counts as damage, since Send and UnsentCount rely on rising
    // order.
    if (!s.events.empty() && seq <= s.events.back().seq) {
      ++damaged;
      continue;
    }
    s.events.push_back({seq, line});
  }
  if (damaged)
    Log::Warnf("analytics: {}: {} damaged line(s) skipped", s.File().string(), damaged);
  if (!s.events.empty()) s.nextSeq = s.events.back().seq + 1;
  // The sent mark can be ahead of the events file. If the last line is 7 and the mark is 9,
  // numbering resumes at 10; an event numbered 8 would pass for delivered and never be sent.
  s.nextSeq = std::max(s.nextSeq, s.deliveredUpTo + 1);
  if (damaged) {
    std::string text;
    for (auto& e : s.events) text += e.line + "\n";
    WriteWhole(s.File(), text);
  }
  s.out.open(s.File(), std::ios::app | std::ios::binary);
  Trim(s);
  if (!s.out) Log::Warnf("analytics: {}: cannot be written; events are kept in memory for this run", s.File().string());
}

// Runs on the sender thread and expects the lock to be held on entry. Open has already parsed the
// same URL successfully, so url holds a value.
void Send(State& s, std::unique_lock<std::mutex>& lock) {
  auto url = Http::ParseUrl(s.options.collectorUrl);
  Http::Limits limits;
  limits.connect = std::min(s.options.timeout, std::chrono::milliseconds(2000));
  limits.transfer = s.options.timeout;
  while (!s.stop) {
    bool pending = !s.events.empty() && s.events.back().seq > s.deliveredUpTo;
    if (!pending) {
      s.wake.wait(lock, [&] { return s.stop || s.news; });
      s.news = false;
      continue;
    }
    if (SteadyClock::now() < s.nextAttempt) {
      // Only a stop ends this wait early; new events do not shorten the pause after a failure.
      s.wake.wait_until(lock, s.nextAttempt, [&] { return s.stop; });
      continue;
    }
    std::string body = "{\"events\":[";
    std::int64_t last = s.deliveredUpTo;
    std::size_t n = 0;
    for (auto& e : s.events) {
      if (e.seq <= s.deliveredUpTo) continue;
      if (n == s.options.batch) break;
      body += (n++ ? "," : "") + e.line;
      last = e.seq;
    }
    body += "]}";
    // Released for the post, so Append does not block on the network. The queue may be trimmed
    // meanwhile, which is why body and last are copies.
    lock.unlock();
    Http::Response r = Http::Post(*url, body, "application/json", limits);
    lock.lock();
    if (r.Ok()) {
      s.deliveredUpTo = std::max(s.deliveredUpTo, last);
      if (s.OnDisk()) WriteWhole(s.SentFile(), std::to_string(s.deliveredUpTo) + "\n");
      s.retry = s.options.firstRetry;
      if (s.outage) Log::Infof("analytics: {} reached again; sending the kept events", s.options.collectorUrl);
      s.outage = false;
    } else {
      // Waits the current delay, then doubles it for the next failure: a first retry of 1 s gives
      // 1, 2, 4 s and so on up to longestRetry.
      s.nextAttempt = SteadyClock::now() + s.retry;
      s.retry = std::min(s.retry * 2, s.options.longestRetry);
      if (!s.outage)
        Log::Warnf("analytics: {}: {}; {} event(s) kept for later", s.options.collectorUrl,
                   r.status ? "HTTP status " + std::to_string(r.status) : r.error, s.UnsentCount());
      s.outage = true;
    }
  }
}

void Append(std::string_view name, const std::vector<Parameter>& parameters) {
  // Names are checked before a number is taken, so a refused event leaves no gap. One bad
  // parameter name refuses the whole event.
  if (!ValidName(name)) {
    Log::Warnf("analytics: event name \"{}\" refused: letters, digits and _ only, up to 40", name);
    return;
  }
  nlohmann::json params = nlohmann::json::object();
  for (auto& p : parameters) {
    if (!ValidName(p.name)) {
      Log::Warnf("analytics: {}: parameter name \"{}\" refused", name, p.name);
      return;
    }
    params[p.name] = p.value;
  }
  State& s = S();
  std::lock_guard lock(s.mutex);
  nlohmann::json doc = {{"seq", s.nextSeq++}, {"time", UtcNow()}, {"event", name}, {"params", params}};
  Event e{doc["seq"].get<std::int64_t>(), doc.dump()};
  if (s.out) s.out << e.line << '\n' << std::flush;
  s.events.push_back(std::move(e));
  Trim(s);
  s.news = true;
  s.wake.notify_all();
}

}  // namespace

void Open(const Options& options) {
  // The previous sender must have ended before its options and queue are replaced.
  Close();
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.options = options;
  s.stop = false;
  s.news = false;
  s.outage = false;
  s.warnedFull = false;
  s.retry = options.firstRetry;
  s.nextAttempt = {};
  Load(s);
  if (options.collectorUrl.empty()) return;
  if (!Http::ParseUrl(options.collectorUrl)) {
    Log::Warnf("analytics: collector \"{}\" is not an http(s) URL; events stay in the file", options.collectorUrl);
    return;
  }
  s.sender = std::thread([&s] {
    std::unique_lock lock(s.mutex);
    Send(s, lock);
  });
}

void Close() {
  State& s = S();
  {
    std::lock_guard lock(s.mutex);
    s.stop = true;
    s.wake.notify_all();
  }
  // Joined without the mutex, because the sender needs it to see stop and finish. A post under way
  // is waited for.
  if (s.sender.joinable()) s.sender.join();
  std::lock_guard lock(s.mutex);
  s.out.close();
}

void LogEvent(std::string_view name) { Append(name, {}); }

void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
  Append(name, {{std::string(parameter), value}});
}

void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) { Append(name, parameters); }

std::size_t Unsent() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.UnsentCount();
}

std::vector<std::string> Lines() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> lines;
  for (auto& e : s.events) lines.push_back(e.line);
  return lines;
}

}  // namespace engine::Analytics
