#pragma once
// The remote-configuration client: in-app defaults, a fetch of the values document from
// an http(s) URL (or, for offline play, a file in the data directory) on a worker
// thread with a time limit, activation, and the last fetch's status. Every completion
// runs on the main thread's queue. Values are kept as texts; what they mean, and which
// of them may be read at all, is the caller's business.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How a fetch task ended.
enum class TaskStatus { Completed, Faulted, Canceled };
enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;  // Invalid: never fetched
  std::chrono::system_clock::time_point throttledEndTime{};
  std::chrono::system_clock::time_point fetchTime{};  // of the last successful fetch
};

struct RemoteConfigSource {
  // "http(s)://host/path", or "file:NAME" for a plain file name in the data directory;
  // empty: nothing to fetch from (every fetch fails with an error).
  std::string location;
  std::filesystem::path dataDir;
  std::chrono::milliseconds timeout{5000};
  std::chrono::seconds throttleWithoutRetryAfter{60};  // when the server throttles without saying how long
};

class RemoteConfigClient {
 public:
  static RemoteConfigClient& DefaultInstance();
  ~RemoteConfigClient();

  void SetSource(RemoteConfigSource source);
  // The done callbacks all run on the main thread's queue.
  void SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void()> done);
  void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskStatus)> done);
  void ActivateAsync(std::function<void(bool activated)> done);
  ConfigInfo Info() const;
  // The active value, else the in-app default, else none.
  std::optional<std::string> GetValue(std::string_view key) const;

  // Waits for the fetches in flight; a fetch that ends afterwards is reported canceled.
  void Shutdown();
  // Forgets values, defaults, status and source (tests); waits for fetches first.
  void ResetForTests();

  struct State;

 private:
  RemoteConfigClient();
  std::shared_ptr<State> state_;
};

// The services' dependency check: on a desktop there is nothing to install, so it
// answers "available" (0) on the next main-thread turn. Tests set another status.
namespace Dependencies {
constexpr int kAvailable = 0;
constexpr int kUnavailableOther = 7;
void CheckAndFixDependenciesAsync(std::function<void(int status)> done);
void SetStatusForTests(int status);
}  // namespace Dependencies

// The text of a time point for log lines, UTC.
std::string FormatTime(std::chrono::system_clock::time_point t);

}  // namespace engine
