/*
 * Checks crash reports from two sources: a fatal signal, raised in a forked child so that the test
 * process survives it, and an exception thrown by a component and contained by the engine. In
 * both, Install is given a folder and the reports appear as files in its crashes subfolder, which
 * the tests read back as text. Each pass starts by deleting the folder and ends with Uninstall, so
 * the next one installs afresh.
 */
#include "engine/services/CrashReporter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Fault.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;
namespace CrashReporter = engine::CrashReporter;

class CrashReporterTest : public testing::Test {
 protected:
  void SetUp() override {
    // The death test's child runs this again: the name must not depend on the process.
    dir_ = fs::temp_directory_path() / (std::string("vornal-crash-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override {
    CrashReporter::Uninstall();
    fs::remove_all(dir_);
  }
  std::vector<fs::path> Reports() {
    std::vector<fs::path> out;
    // directory_iterator throws when the folder is missing, so crashes must exist after Install
    // even when nothing was reported.
    for (auto& e : fs::directory_iterator(dir_ / "crashes")) out.push_back(e.path());
    return out;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(CrashReporterTest, AFatalSignalLeavesAReportTheNextStartOffersOnce) {
  if (!CrashReporter::HandlesFatalSignals()) GTEST_SKIP() << "a sanitizer build reports fatal signals itself";
  for (int sig : {SIGSEGV, SIGABRT}) {
    fs::remove_all(dir_);
    pid_t child = ::fork();
    if (child == 0) {
      CrashReporter::Install(dir_);
      // If the signal does not end the child, _exit leaves with code 3 and the WIFSIGNALED check
      // fails. It also keeps the child from going on to run the rest of the tests.
      std::raise(sig);
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run still dies of its signal";
    EXPECT_EQ(WTERMSIG(status), sig);
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    std::string text = Read(reports[0]);
    EXPECT_NE(text.find(sig == SIGSEGV ? "signal: SIGSEGV" : "signal: SIGABRT"), std::string::npos) << text;
    EXPECT_NE(text.find("backtrace:\n"), std::string::npos);
    EXPECT_GT(text.size(), std::string("backtrace:\n").size() + 40) << "frames follow";

    // The parent installs on the same folder to play the next start of the game.
    CrashReporter::Install(dir_);
    testing::internal::CaptureStderr();
    auto offered = CrashReporter::OfferReportsFromEarlierRuns();
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_NE(log.find("an earlier run crashed"), std::string::npos) << log;
    // Being offered is remembered apart from the report file, which must still exist afterwards.
    EXPECT_TRUE(CrashReporter::OfferReportsFromEarlierRuns().empty()) << "offered once";
    EXPECT_TRUE(fs::exists(offered[0])) << "the report itself stays";
    CrashReporter::Uninstall();
  }
}

struct Bomb : engine::Component {
  VORNAL_COMPONENT(Bomb)
  void Update() override { throw std::runtime_error("bad thing"); }
};

// Contained faults become reports only once the game asks for them.
TEST_F(CrashReporterTest, ContainedFaultsAreReportedOnlyWhenAskedToBeFatal) {
  for (bool fatal : {false, true}) {
    SCOPED_TRACE(fatal ? "fatal" : "not fatal");
    fs::remove_all(dir_);
    engine::World::Get().Clear();
    // Clears what the first pass left behind, so that the second starts from the same state and
    // differs in the fatal setting alone.
    engine::Faults::ResetForTests();
    CrashReporter::Install(dir_);
    CrashReporter::SetReportUncaughtExceptionsAsFatal(fatal);
    engine::World::Get().CreateObject("Jet")->AddComponent<Bomb>();
    testing::internal::CaptureStderr();
    // Bomb throws inside this frame, and the exception must not leave RunFrame, or the test would
    // fail here. Stderr is captured around the call and dropped, which keeps the fault's output
    // out of the test log.
    engine::Engine::RunFrame(1.0f / 60);
    testing::internal::GetCapturedStderr();
    auto reports = Reports();
    ASSERT_EQ(reports.size(), fatal ? 1u : 0u);
    if (fatal) {
      std::string text = Read(reports[0]);
      for (const char* part : {"object: /Jet", "component: Bomb", "hook: Update", "what: bad thing", "backtrace:"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
    }
    CrashReporter::Uninstall();
  }
  engine::World::Get().Clear();
}

}  // namespace
