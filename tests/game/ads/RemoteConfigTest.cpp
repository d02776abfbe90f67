/*
 * Checks the remotely set advert flags from end to end: how a served value is parsed, how the
 * services start, what a fetch logs and which level buttons then ask for an interstitial. Start-up
 * is a chain on one object: a passed dependency check sets the defaults and enables fireBaseSetup,
 * and two seconds later CrashlyticsInit is enabled. The config client is one shared instance, so
 * the loops that change what is served reset it before each case. Values come from a LocalServer,
 * and log lines are read by capturing stderr.
 */
#include "game/ads/RemoteConfig.h"

#include "ServicesFixture.h"
#include "game/ads/CrashlyticsInit.h"
#include "game/ads/RemoteFlags.h"
#include "game/ads/fireBaseSetup.h"
#include "game/level/GameManager.h"

namespace {

using engine::GameObject;
using game::CrashlyticsInit;
using game::fireBaseSetup;
using game::RemoteConfig;
namespace RemoteFlags = game::RemoteFlags;
using servicetest::LocalServer;
using Mode = LocalServer::Mode;

class RemoteConfigTest : public servicestest::Services {
 protected:
  RemoteConfig* Build() {
    GameObject* g = Make("RemoteConfig");
    config = g->AddComponent<RemoteConfig>();
    setup = g->AddComponent<fireBaseSetup>();
    crash = g->AddComponent<CrashlyticsInit>();
    // Both start disabled, and before the object enters, so a test that later finds one enabled
    // knows the start-up chain did it.
    setup->SetEnabled(false);
    crash->SetEnabled(false);
    Enter(g);
    return config;
  }
  // These three stay null until Build has run.
  RemoteConfig* config = nullptr;
  fireBaseSetup* setup = nullptr;
  CrashlyticsInit* crash = nullptr;
};

// An empty optional means "not a boolean", which differs from false. Letter case is ignored but
// nothing is trimmed or cut: " true", "true " and "truee" are all refused, and so is the number
// text "2".
TEST(RemoteFlagsTest, BooleanTextsInAnyCaseAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<bool> value;
  } cases[] = {{"1", true},     {"true", true},   {"TRUE", true},   {"t", true},      {"Yes", true},   {"y", true},
               {"ON", true},    {"0", false},     {"false", false}, {"False", false}, {"f", false},    {"NO", false},
               {"n", false},    {"off", false},   {"", false},      {"2", {}},        {"enabled", {}}, {" true", {}},
               {"true ", {}},   {"truee", {}},    {"{\"a\":1}", {}}};
  for (const Case& c : cases) EXPECT_EQ(RemoteFlags::ParseBoolean(c.text), c.value) << '"' << c.text << '"';
}

// Only the six names are read, and only as booleans; a value that is not one reads
// false with one line naming the flag.
TEST_F(RemoteConfigTest, FlagsReadServedBooleansAndRefuseEverythingElse) {
  LocalServer server;
  // Mixes JSON types on purpose: the number 1 reads as true, the bare false as false, and an
  // object is turned into compact text, which is why the expected message has no space after
  // "url":.
  ServeAndActivate(server, R"({"level_complete_next_button_inter_ad_active": "On", "Exit_Button_AD_active": 1,
                                "Home_Button_AD_active": "maybe", "Level_Button_AD_active": {"url": "http://x"},
                                "fail_level_skip_button_inter_ad_active": false, "unrelated": "true"})");
  struct Case {
    std::string_view flag;
    bool value;
    const char* message;  // in the log, or none
  } cases[] = {{RemoteFlags::LevelCompleteNext, true, nullptr},
               {RemoteFlags::ExitButton, true, nullptr},
               {RemoteFlags::HomeButton, false, "Home_Button_AD_active: \"maybe\" is not a boolean"},
               {RemoteFlags::LevelButton, false, "Level_Button_AD_active: \"{\"url\":\"http://x\"}\" is not a boolean"},
               {RemoteFlags::FailLevelSkip, false, nullptr},
               {RemoteFlags::SelectJetButton, false, nullptr},
               {"unrelated", false, "unrelated: not one of the game's flags"}};
  // The capture is opened anew for each flag, so a message can be tied to the flag that caused it.
  // SelectJetButton was not served and reads false silently, while "unrelated" was served as
  // "true" and is still refused, because the name is checked as well as the value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RemoteFlags::Read(c.flag), c.value);
    std::string log = testing::internal::GetCapturedStderr();
    if (c.message)
      EXPECT_NE(log.find(c.message), std::string::npos) << log;
    else
      EXPECT_EQ(log, "");
  }
}

TEST_F(RemoteConfigTest, AFailedDependencyCheckSetsNoDefaultsAndStartsNoCrashReports) {
  // Set before Build, so that the check made at start-up already meets the failure.
  engine::Dependencies::SetStatusForTests(engine::Dependencies::kUnavailableOther);
  testing::internal::CaptureStderr();
  Build();
  // There is no event to wait for when nothing should happen, so a condition that never holds uses
  // up the full 100 ms for the check to report.
  FramesUntil([] { return false; }, std::chrono::milliseconds(100));
  Frames(200);  // past the 2 s after which fireBaseSetup would enable the crash reports
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(config->dependencyStatus, 7);
  EXPECT_FALSE(config->isFirebaseInitialized);
  EXPECT_FALSE(setup->enabled());
  EXPECT_FALSE(crash->enabled());
  EXPECT_FALSE(engine::CrashReporter::ReportingUncaughtExceptionsAsFatal());
  // No value at all, which is different from the "false" that a passed check sets as the default.
  EXPECT_FALSE(engine::RemoteConfigClient::DefaultInstance().GetValue("show_banner"));
  EXPECT_NE(log.find("error: RemoteConfig: the services' dependencies are not available (status 7)"), std::string::npos)
      << log;
  // The instance is registered even when the check fails, so code that looks it up still finds the
  // component.
  EXPECT_EQ(RemoteConfig::instance.get(), config);
}

TEST_F(RemoteConfigTest, APassedCheckSetsTheDefaultsAndTwoSecondsLaterTheCrashReports) {
  Build();
  ASSERT_TRUE(FramesUntil([&] { return config->isFirebaseInitialized; }));
  EXPECT_EQ(config->dependencyStatus, 0);
  EXPECT_TRUE(setup->enabled());
  EXPECT_EQ(engine::RemoteConfigClient::DefaultInstance().GetValue("show_banner"), "false");
  EXPECT_EQ(engine::RemoteConfigClient::DefaultInstance().GetValue("show_Inter"), "false");
  // Checked between the two waits: a component enabled too early would otherwise go unnoticed
  // after the 125 frames, which carry the run past the 2 s.
  EXPECT_FALSE(crash->enabled()) << "not before 2 s";
  Frames(125);
  EXPECT_TRUE(crash->enabled());
  // Enabling the component is not the end of it: the reporter's switch follows later, so it is
  // polled.
  ASSERT_TRUE(FramesUntil([] { return engine::CrashReporter::ReportingUncaughtExceptionsAsFatal(); }));
  EXPECT_EQ(CrashlyticsInit::instance.get(), crash);
  EXPECT_TRUE(setup->app);
}

TEST_F(RemoteConfigTest, EachFetchOutcomeWritesItsLines) {
  LocalServer server;
  // The slow answer must outlast the 100 ms between two fetches and end within the 900 ms wait:
  // the second call then finds the first still pending, and the first still completes.
  server.slowMs = 300;
  Source(server.Url("/flags"));
  Build();
  ASSERT_TRUE(FramesUntil([&] { return config->isFirebaseInitialized; }));
  engine::RemoteConfigClient::DefaultInstance().ResetForTests();
  // The expected texts that carry a time stop after "20", so the part that changes from run to run
  // is not compared.
  struct Case {
    const char* what;
    Mode mode;
    int calls;
    std::vector<const char*> lines;
  } cases[] = {
      {"success", Mode::Serve, 1, {"Fetching data...", "Fetch completed successfully!", "Remote data loaded and ready (last fetch time 20"}},
      {"error", Mode::Fail, 1, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
      {"pending", Mode::Slow, 2, {"Latest Fetch call still pending.", "Fetch completed successfully!"}},
      {"throttled", Mode::Throttle, 1, {"Fetch encountered an error.", "Fetch throttled until 20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous outcome, so that a failure or a throttle does not reach into the next
    // case. The source is set again after each reset.
    engine::RemoteConfigClient::DefaultInstance().ResetForTests();
    Source(server.Url("/flags"));
    server.Serve(c.mode, R"({"Exit_Button_AD_active": "1"})");
    testing::internal::CaptureStderr();
    for (int i = 0; i < c.calls; ++i) {
      config->FetchDataAsync();
      // Sleeps between calls but not after the last one; with a single call there is no sleep.
      if (i + 1 < c.calls) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Runs for a fixed time, since the outcomes share no common end to poll for. The slow case
    // gets 900 ms to cover its delayed answer, the others 250.
    FramesUntil([] { return false; }, std::chrono::milliseconds(c.mode == Mode::Slow ? 900 : 250));
    std::string log = testing::internal::GetCapturedStderr();
    for (const char* line : c.lines) EXPECT_NE(log.find(line), std::string::npos) << line << " in\n" << log;
  }
}

// Next after a won level, Skip after a lost one and Home ask for an interstitial only
// when their flag is on; with nothing fetched every flag is off.
TEST_F(RemoteConfigTest, TheLevelFlowsButtonsAskForAnInterstitialOnlyWhenTheirFlagIsOn) {
  // The button is a member function pointer, so one loop can press Next, Skip and Home. The whole
  // list is compared: a flag that is on must give exactly one request under the expected name, and
  // "sure", not being a boolean, counts as off.
  struct Case {
    const char* flags;
    void (game::GameManager::*press)();
    std::vector<std::string> asked;
  } cases[] = {
      {R"({"level_complete_next_button_inter_ad_active": "true"})", &game::GameManager::Btn_next_rc, {"level complete Next"}},
      {R"({"level_complete_next_button_inter_ad_active": "false"})", &game::GameManager::Btn_next_rc, {}},
      {R"({"level_complete_next_button_inter_ad_active": "sure"})", &game::GameManager::Btn_next_rc, {}},
      {R"({"fail_level_skip_button_inter_ad_active": "yes"})", &game::GameManager::Btn_skip_Rc, {"game over skip"}},
      {R"({"Home_Button_AD_active": "on"})", &game::GameManager::btn_MainMenu, {"home"}},
      {R"({})", &game::GameManager::btn_MainMenu, {}},
  };
  LocalServer server;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // The old manager and its flags must go before new ones are served; otherwise a flag turned on
    // in one row could answer for a later row that expects none.
    engine::World::Get().Clear();
    engine::RemoteConfigClient::DefaultInstance().ResetForTests();
    ServeAndActivate(server, c.flags);
    GameObject* g = Make("GameManager");
    auto* manager = g->AddComponent<game::GameManager>();
    Enter(g);
    // Gives the manager one frame in the scene before its button is pressed.
    Frames(1);
    (manager->*c.press)();
    EXPECT_EQ(manager->interstitialsAsked(), c.asked);
  }
}

}  // namespace
