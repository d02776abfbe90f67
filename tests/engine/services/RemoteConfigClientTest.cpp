/*
 * Drives the remote configuration client against a small local HTTP server, or a file, and checks
 * what values it gives and what it reports about the last fetch. A fetch only brings values in;
 * they answer reads after a separate activation. Both steps finish through callbacks, which the
 * tests wait for by pumping until a flag is set. The client is one shared instance, so it is reset
 * around each test and also between the cases of a table.
 */
#include "engine/services/RemoteConfigClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "LocalServer.h"

namespace {

using engine::ConfigInfo;
using engine::FetchFailureReason;
using engine::LastFetchStatus;
using engine::RemoteConfigClient;
using engine::TaskStatus;
using servicetest::LocalServer;
using Mode = LocalServer::Mode;

class RemoteConfigClientTest : public testing::Test {
 protected:
  void SetUp() override { Client().ResetForTests(); }
  void TearDown() override { Client().ResetForTests(); }
  static RemoteConfigClient& Client() { return RemoteConfigClient::DefaultInstance(); }

  // The default limit of 400 ms is short so that a slow server fails quickly; a test that wants a
  // slow answer to succeed passes a longer one. The data directory is the test's temporary folder,
  // which the file locations are resolved against.
  void Source(const std::string& location, std::chrono::milliseconds timeout = std::chrono::milliseconds(400)) {
    engine::RemoteConfigSource s;
    s.location = location;
    s.timeout = timeout;
    s.dataDir = testing::TempDir();
    Client().SetSource(s);
  }
  // One fetch and, when it succeeds, its activation.
  TaskStatus FetchAndActivate() {
    // Empty means that no callback has come yet, which no status value could say.
    std::optional<TaskStatus> task;
    Client().FetchAsync(std::chrono::seconds(0), [&](TaskStatus t) { task = t; });
    EXPECT_TRUE(servicetest::PumpUntil([&] { return task.has_value(); }));
    if (task == TaskStatus::Completed) {
      bool activated = false;
      // The flag is set whatever the callback's argument is, so this waits for the end of the
      // activation and does not judge its result.
      Client().ActivateAsync([&](bool) { activated = true; });
      EXPECT_TRUE(servicetest::PumpUntil([&] { return activated; }));
    }
    // Canceled stands in when the wait ran out without a callback; since no test expects it, the
    // caller's comparison fails too.
    return task.value_or(TaskStatus::Canceled);
  }
};

TEST_F(RemoteConfigClientTest, ServedValuesApplyAfterActivationAsTexts) {
  LocalServer server;
  // One value of each kind: a boolean, a text, a number and an object, all of which are read back
  // as texts below.
  server.Serve(Mode::Serve, R"({"a": true, "b": "yes", "c": 0, "d": {"x": 1}})");
  Source(server.Url("/flags"));
  std::optional<TaskStatus> task;
  Client().FetchAsync(std::chrono::seconds(0), [&](TaskStatus t) { task = t; });
  // Nothing has been pumped since the fetch began, so its callback has not been seen and the
  // status must still be pending.
  EXPECT_EQ(Client().Info().lastFetchStatus, LastFetchStatus::Pending);
  ASSERT_TRUE(servicetest::PumpUntil([&] { return task.has_value(); }));
  EXPECT_EQ(*task, TaskStatus::Completed);
  EXPECT_EQ(Client().Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_FALSE(Client().GetValue("a")) << "fetched values wait for activation";
  bool activated = false;
  // Here the flag takes the callback's argument, so the wait ends only if the activation reports
  // true.
  Client().ActivateAsync([&](bool on) { activated = on; });
  ASSERT_TRUE(servicetest::PumpUntil([&] { return activated; }));
  EXPECT_EQ(Client().GetValue("a"), "true");
  EXPECT_EQ(Client().GetValue("b"), "yes");
  EXPECT_EQ(Client().GetValue("c"), "0");
  EXPECT_EQ(Client().GetValue("d"), R"({"x":1})") << "kept in a form no boolean read accepts";
  EXPECT_NE(Client().Info().fetchTime, std::chrono::system_clock::time_point{});
}

// Every failure leaves the values of the last good fetch (or the defaults) in force.
TEST_F(RemoteConfigClientTest, FailuresAreErrorsAndKeepTheLastValues) {
  LocalServer server;
  // Three times the client's limit of 400 ms, so the slow case ends by timeout; it is still below
  // the two seconds allowed for a failure.
  server.slowMs = 1200;
  struct Case {
    const char* what;
    Mode mode;
    bool serverDown;
  } cases[] = {{"too slow", Mode::Slow, false},
               {"server error", Mode::Fail, false},
               {"not JSON", Mode::Garbage, false},
               {"nobody listening", Mode::Serve, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts afresh with a good fetch of "on". The failing answer is set up with "off",
    // so a value taken from it by mistake would show in the last check.
    Client().ResetForTests();
    Source(server.Url("/flags"));
    server.Serve(Mode::Serve, R"({"flag": "on"})");
    ASSERT_EQ(FetchAndActivate(), TaskStatus::Completed);
    server.Serve(c.mode, R"({"flag": "off"})");
    // The server object keeps running; the client is pointed at a port where nothing listens
    // instead.
    if (c.serverDown) Source("http://127.0.0.1:" + std::to_string(servicetest::ClosedPort()) + "/flags");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FetchAndActivate(), TaskStatus::Faulted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "bounded by the time limit";
    ConfigInfo info = Client().Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(Client().GetValue("flag"), "on");
  }
}

TEST_F(RemoteConfigClientTest, AThrottledFetchWaitsOutTheServersPeriodWithoutAsking) {
  LocalServer server;
  server.Serve(Mode::Throttle);
  Source(server.Url("/flags"));
  // This reading and the one taken after the fetch bracket the moment of the refusal, so the end
  // of the period must lie about 30 seconds after it, give or take a second.
  auto before = std::chrono::system_clock::now();
  EXPECT_EQ(FetchAndActivate(), TaskStatus::Faulted);
  ConfigInfo info = Client().Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_GE(info.throttledEndTime, before + std::chrono::seconds(29));
  EXPECT_LE(info.throttledEndTime, std::chrono::system_clock::now() + std::chrono::seconds(31));
  // The server would now answer well, so a second failure can only come from the client holding
  // back, and the request count stays at 1.
  server.Serve(Mode::Serve, R"({"flag": "on"})");
  EXPECT_EQ(FetchAndActivate(), TaskStatus::Faulted);
  EXPECT_EQ(server.flagRequests, 1) << "inside the period the server is not asked";
  EXPECT_FALSE(Client().GetValue("flag"));
}

// Two fetches at once: the first to finish sees the other still under way.
TEST_F(RemoteConfigClientTest, AFetchThatEndsWhileAnotherRunsSeesPending) {
  LocalServer server;
  server.slowMs = 300;
  server.Serve(Mode::Slow, R"({"flag": "1"})");
  // The limit is well above the 300 ms delay, so both fetches can succeed.
  Source(server.Url("/flags"), std::chrono::milliseconds(2000));
  std::vector<LastFetchStatus> seen;
  auto record = [&](TaskStatus) { seen.push_back(Client().Info().lastFetchStatus); };
  Client().FetchAsync(std::chrono::seconds(0), record);
  // The gap staggers the two answers: the first is due at about 300 ms and the second no earlier
  // than about 450 ms. When the first callback runs, the second fetch is still out and the status
  // reads pending.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  Client().FetchAsync(std::chrono::seconds(0), record);
  ASSERT_TRUE(servicetest::PumpUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<LastFetchStatus>{LastFetchStatus::Pending, LastFetchStatus::Success}));
}

TEST_F(RemoteConfigClientTest, AFileInTheDataDirectoryServesOfflineAndNothingOutsideIt) {
  // This is the folder that Source gives as data directory, so the plain name finds the file while
  // a path that climbs out or starts at the root is refused.
  std::ofstream(testing::TempDir() + "/offline-values.json") << R"({"flag": "yes"})";
  struct Case {
    const char* location;
    TaskStatus task;
  } cases[] = {{"file:offline-values.json", TaskStatus::Completed},
               {"file:../offline-values.json", TaskStatus::Faulted},
               {"file:/etc/passwd", TaskStatus::Faulted},
               {"file:missing.json", TaskStatus::Faulted},
               {"ftp://127.0.0.1/flags", TaskStatus::Faulted},
               {"", TaskStatus::Faulted}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    Client().ResetForTests();
    Source(c.location);
    EXPECT_EQ(FetchAndActivate(), c.task);
    // After the reset there is no older value to fall back on, so a value is present exactly when
    // the fetch completed.
    EXPECT_EQ(Client().GetValue("flag").has_value(), c.task == TaskStatus::Completed);
  }
}

TEST_F(RemoteConfigClientTest, DefaultsAnswerUntilAFetchedValueIsActivated) {
  bool set = false;
  Client().SetDefaultsAsync({{"show_banner", "false"}}, [&] { set = true; });
  ASSERT_TRUE(servicetest::PumpUntil([&] { return set; }));
  EXPECT_EQ(Client().GetValue("show_banner"), "false");
  // A key with neither a default nor a fetched value gives an empty optional, not an empty text.
  EXPECT_FALSE(Client().GetValue("never_set"));
  EXPECT_EQ(Client().Info().lastFetchFailureReason, FetchFailureReason::Invalid) << "never fetched";
}

}  // namespace
