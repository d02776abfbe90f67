#pragma once
// Crash reports: a fatal signal (or an exception nobody caught) writes a report with
// the signal and a backtrace into DATA_DIR/crashes/; the next start offers the reports
// it finds there once. Faults contained by the engine are written as reports too once
// the game asks for uncaught exceptions to be reported as fatal.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::CrashReporter {

// Installs the signal and terminate handlers; the reports go to DIR/crashes.
void Install(const std::filesystem::path& dataDir);
// Contained faults become reports from now on (the crash-reporting client's switch).
void SetReportUncaughtExceptionsAsFatal(bool on);
bool ReportingUncaughtExceptionsAsFatal();

// Reports left by earlier runs and not yet offered: each is named once in the log (and
// marked offered), newest last. At most kKeep reports are kept on disk.
inline constexpr std::size_t kKeep = 20;
std::vector<std::filesystem::path> OfferReportsFromEarlierRuns();

// Where this run's report would go.
std::filesystem::path ReportFile();

// Removes the handlers (tests).
void Uninstall();
// False in sanitizer builds, which keep their own reports of fatal signals.
bool HandlesFatalSignals();

}  // namespace engine::CrashReporter
