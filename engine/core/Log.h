#pragma once
// The engine log: plain lines on standard error, one switch turns it off for the run.
#include <spdlog/fmt/fmt.h>
#include <string_view>

namespace engine::Log {

void SetEnabled(bool on);
bool Enabled();
// Debug lines are off unless asked for (--verbose); per-frame chatter goes there.
void SetDebug(bool on);
bool DebugEnabled();

void Debug(std::string_view line);
void Info(std::string_view line);
void Warn(std::string_view line);
void Error(std::string_view line);
// Logs the line only the first time this key is seen in the run.
void WarnOnce(std::string_view key, std::string_view line);

template <class... A> void Debugf(fmt::format_string<A...> f, A&&... a) { Debug(fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Warnf(fmt::format_string<A...> f, A&&... a) { Warn(fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

}  // namespace engine::Log
