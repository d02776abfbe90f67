/*
 * Sends log lines to stderr through one shared spdlog logger, with two flags that decide what gets
 * through.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <set>
#include <string>

namespace engine::Log {
namespace {
bool enabled = true;
bool debugOn = false;

spdlog::logger& Logger() {
  static auto logger = [] {
    auto l = std::make_shared<spdlog::logger>("vornal", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    l->set_pattern("%^%l%$: %v");
    // Lets every level through, so the flags above alone decide what is shown.
    l->set_level(spdlog::level::trace);
    return l;
  }();
  return *logger;
}
}  // namespace

void SetEnabled(bool on) { enabled = on; }
bool Enabled() { return enabled; }
void SetDebug(bool on) { debugOn = on; }
bool DebugEnabled() { return debugOn; }

void Debug(std::string_view line) {
  // The line is passed as an argument, not as the format, so braces in it are printed as they are.
  if (enabled && debugOn) Logger().debug("{}", line);
}
void Info(std::string_view line) {
  if (enabled) Logger().info("{}", line);
}
void Warn(std::string_view line) {
  if (enabled) Logger().warn("{}", line);
}
void Error(std::string_view line) {
  if (enabled) Logger().error("{}", line);
}

void WarnOnce(std::string_view key, std::string_view line) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> seen;
  std::lock_guard lock(mutex);
  // The key is remembered even while logging is off, so a warning dropped then does not appear
  // later.
  if (seen.insert(std::string(key)).second) Warn(line);
}

}  // namespace engine::Log
