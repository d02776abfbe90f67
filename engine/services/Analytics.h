#pragma once
// The analytics client: each event is appended at once as one JSON line to
// DATA_DIR/analytics.jsonl. When a collector URL is set, a worker thread posts the
// events not yet delivered in batches, oldest first, and remembers how far it got in
// DATA_DIR/analytics.sent, so nothing is lost while offline or across runs; a failed
// post is retried with a growing wait. The file keeps at most kMaxEvents lines, the
// delivered ones going first.
//
// Events carry a name and whole-number parameters only: no device or player identity.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Analytics {

// The client's predefined level-up event and its level parameter.
inline constexpr std::string_view kEventLevelUp = "level_up";
inline constexpr std::string_view kParameterLevel = "level";
inline constexpr std::size_t kMaxEvents = 5000;

struct Parameter {
  std::string name;
  std::int64_t value = 0;
};

struct Options {
  std::filesystem::path dataDir;  // empty: events are kept in memory only
  std::string collectorUrl;       // empty: nothing is sent
  std::chrono::milliseconds firstRetry{2000};
  std::chrono::milliseconds longestRetry{120000};
  std::chrono::milliseconds timeout{3000};
  std::size_t batch = 100;
};

// Reads what an earlier run left and starts the sender when there is a collector.
void Open(const Options& options);
// Stops the sender (a post under way ends within its time limit).
void Close();

// Names and parameter names: letters, digits and '_', up to 40, starting with a
// letter; anything else is refused with one log line.
void LogEvent(std::string_view name);
void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

// Events logged and not yet delivered.
std::size_t Unsent();
// The lines of this run's and earlier runs' events still in the file.
std::vector<std::string> Lines();

}  // namespace engine::Analytics
