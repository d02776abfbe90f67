#pragma once
// The service components in small scenes built in the test, with the clients reset
// and a real local server where a test needs one.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/services/Analytics.h"
#include "engine/services/Consent.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/RemoteConfigClient.h"
#include "engine/services/Services.h"
#include "tests/engine/services/LocalServer.h"
#include "tests/game/flight/FlightFixture.h"

namespace servicestest {

class Services : public flighttest::World {
 protected:
  void SetUp() override {
    flighttest::World::SetUp();
    engine::RegisterServices();
    Reset();
  }
  void TearDown() override {
    Reset();
    flighttest::World::TearDown();
  }
  static void Reset() {
    engine::RemoteConfigClient::DefaultInstance().ResetForTests();
    engine::Dependencies::SetStatusForTests(engine::Dependencies::kAvailable);
    engine::Consent::ResetForTests();
    engine::CrashReporter::SetReportUncaughtExceptionsAsFatal(false);
    engine::Analytics::Open({});
  }
  static void Source(const std::string& location) {
    engine::RemoteConfigSource s;
    s.location = location;
    s.timeout = std::chrono::milliseconds(1000);
    engine::RemoteConfigClient::DefaultInstance().SetSource(s);
  }
  // Frames of the game, in real time too (the clients answer from other threads),
  // until `done` holds; a few seconds at most.
  static bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(3)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      Frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Flags served and activated through the real client.
  static void ServeAndActivate(servicetest::LocalServer& server, const std::string& flags) {
    server.Serve(servicetest::LocalServer::Mode::Serve, flags);
    Source(server.Url("/flags"));
    auto& client = engine::RemoteConfigClient::DefaultInstance();
    bool done = false;
    client.FetchAsync(std::chrono::seconds(0), [&](engine::TaskStatus) { client.ActivateAsync([&](bool) { done = true; }); });
    EXPECT_TRUE(servicetest::PumpUntil([&] { return done; }));
  }
};

}  // namespace servicestest
