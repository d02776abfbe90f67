/*
 * Writes a crash report for a fatal signal, an uncaught exception or, when asked to, a fault the
 * engine contained, and hands on the reports of earlier runs. Install fixes this run's report path
 * and sets the handlers; the signal path then uses that prepared path and plain descriptors, while
 * the other two build strings and streams in WriteTextReport. The reports of one run share one
 * file, a new one replacing the last. OfferReportsFromEarlierRuns reads the directory Install
 * chose, so Install comes first.
 */
#include "engine/services/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>

#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/services/UtcTime.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VORNAL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VORNAL_SANITIZED 1
#endif
#endif

namespace engine::CrashReporter {
namespace {

namespace fs = std::filesystem;

// Kept in the same order as kSignalNames, since one index serves both; previous is indexed the
// same way.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr const char* kSignalNames[] = {"SIGSEGV (invalid memory access)", "SIGABRT (abort)",
                                        "SIGFPE (arithmetic error)", "SIGILL (illegal instruction)",
                                        "SIGBUS (bus error)"};

fs::path crashDir;
fs::path reportFile;
// Built before any crash: the handler may not allocate.
char reportPath[4096] = {};
std::atomic<bool> asFatal{false};
bool installed = false;
struct sigaction previous[std::size(kSignals)];
std::terminate_handler previousTerminate = nullptr;
// A stack overflow leaves the handler no room on the normal stack, so it runs on this one.
alignas(16) char altStack[64 * 1024];

void WriteText(int fd, const char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0) {
    ssize_t w = ::write(fd, text, n);
    if (w <= 0) return;
    text += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Async-signal-safe: open, write and the backtrace (preloaded at install) only.
void WriteSignalReport(int sig) {
  int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const char* name = "unknown signal";
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    if (kSignals[i] == sig) name = kSignalNames[i];
  WriteText(fd, "Vornal crash report\nsignal: ");
  WriteText(fd, name);
  WriteText(fd, "\nbacktrace:\n");
  void* frames[64];
  int n = ::backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, n, fd);
  ::close(fd);
}

// The signal is blocked while its handler runs, so the raise at the end stays pending and takes
// effect when this returns.
void OnFatalSignal(int sig) {
  WriteSignalReport(sig);
  // Then die of it as we would have, so the exit status and core dump stay true.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void WriteTextReport(const std::string& kind, const std::string& detail) {
  std::error_code ec;
  fs::create_directories(crashDir, ec);
  std::ofstream out(reportFile, std::ios::trunc);
  out << "Vornal crash report\n" << kind << "\n" << detail << "\nbacktrace:\n";
  // Closed first so the buffered header is in the file before the backtrace is appended through
  // the descriptor.
  out.close();
  void* frames[64];
  int n = ::backtrace(frames, 64);
  int fd = ::open(reportPath, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd >= 0) {
    ::backtrace_symbols_fd(frames, n, fd);
    ::close(fd);
  }
}

void OnTerminate() {
  std::string what = "no exception";
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      what = x.what();
    } catch (...) {
      what = "an exception that is not a std::exception";
    }
  }
  // SIGABRT goes back to its default next: otherwise abort would enter OnFatalSignal, whose
  // O_TRUNC would wipe the exception text just written.
  WriteTextReport("uncaught exception", what);
  ::signal(SIGABRT, SIG_DFL);
  std::abort();
}

void OnFault(const Fault& f) {
  if (!asFatal) return;
  WriteTextReport("exception in game code (contained)",
                  "object: " + f.object + "\ncomponent: " + f.component + "\nhook: " + f.hook + "\nwhat: " + f.what);
  Log::Infof("crash report written to {}", reportFile.string());
}

std::string StampNow() { return UtcText(std::time(nullptr), "%Y%m%d-%H%M%S"); }

bool IsReport(const fs::path& p) {
  std::string name = p.filename().string();
  return name.rfind("crash-", 0) == 0 && p.extension() == ".txt";
}

// An offered report is named like crash-X.offered.txt: the stem is crash-X.offered, whose own
// extension is .offered. It still passes IsReport.
bool Offered(const fs::path& p) { return p.stem().extension() == ".offered"; }

}  // namespace

void Install(const fs::path& dataDir) {
  crashDir = dataDir / "crashes";
  reportFile = crashDir / ("crash-" + StampNow() + "-" + std::to_string(::getpid()) + ".txt");
  std::snprintf(reportPath, sizeof reportPath, "%s", reportFile.c_str());
  std::error_code ec;
  fs::create_directories(crashDir, ec);
  // The first backtrace loads the unwinder; done here, not inside a signal handler.
  void* warm[2];
  ::backtrace(warm, 2);
  // A repeated Install only moves the paths and sets the reporter; saving the handlers again would
  // record our own as the previous ones.
  if (!installed) {
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    // A sanitizer build keeps its own, more telling reports of these.
#ifndef VORNAL_SANITIZED
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &sa, &previous[i]);
#endif
    previousTerminate = std::set_terminate(OnTerminate);
    installed = true;
  }
  Faults::SetReporter(OnFault);
}

void Uninstall() {
  if (!installed) return;
#ifndef VORNAL_SANITIZED
  for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
#endif
  std::set_terminate(previousTerminate);
  Faults::SetReporter(nullptr);
  installed = false;
  asFatal = false;
}

void SetReportUncaughtExceptionsAsFatal(bool on) { asFatal = on; }
bool ReportingUncaughtExceptionsAsFatal() { return asFatal; }

fs::path ReportFile() { return reportFile; }

std::vector<fs::path> OfferReportsFromEarlierRuns() {
  std::vector<fs::path> all, fresh;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(crashDir, ec))
    if (entry.is_regular_file() && IsReport(entry.path()) && entry.path() != reportFile) all.push_back(entry.path());
  // The names start with the time, so the name order is the time order.
  std::sort(all.begin(), all.end());
  // Offered reports count too: with 23 files the three oldest are deleted, whether or not they
  // were offered.
  while (all.size() > kKeep) {
    fs::remove(all.front(), ec);
    all.erase(all.begin());
  }
  for (auto& p : all) {
    if (Offered(p)) continue;
    std::ifstream in(p);
    // The first line is the title; the second holds the signal or the kind of report, which is
    // what the log names.
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    fs::path offered = p.parent_path() / (p.stem().string() + ".offered.txt");
    // If the rename fails, the log and the result give the old path, and without the mark a later
    // run offers the report again.
    fs::rename(p, offered, ec);
    Log::Warnf("an earlier run crashed ({}): its report is {}", second.empty() ? "no details" : second,
               (ec ? p : offered).string());
    fresh.push_back(ec ? p : offered);
  }
  return fresh;
}

}  // namespace engine::CrashReporter

// Follows the same switch as the sigaction calls; the terminate handler and fault reporter are
// installed in either build.
bool engine::CrashReporter::HandlesFatalSignals() {
#ifdef VORNAL_SANITIZED
  return false;
#else
  return true;
#endif
}
