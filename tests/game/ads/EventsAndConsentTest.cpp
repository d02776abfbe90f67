/*
 * Checks two services: the analytics events sent for level progress, and the consent form with its
 * stored answer. The events tests call events_manager and parse the analytics lines back as JSON.
 * The consent tests set the region and errors first, then let GDPRScript enter a scene, which
 * requests consent and may show the form, and finally read the state from engine::Consent. That
 * state is shared by the whole process and also kept in a folder, so a test that plays several
 * starts must clear the world, reset Consent and open the folder again.
 */
#include "game/ads/events_manager.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "engine/ui/Button.h"
#include "game/ads/GDPRScript.h"
#include "game/ads/ServiceSettings.h"

namespace {

namespace fs = std::filesystem;
namespace Consent = engine::Consent;
using engine::GameObject;
using game::events_manager;
using game::GDPRScript;

class EventsTest : public servicestest::Services {
 protected:
  events_manager* Build() {
    GameObject* g = Make("Events");
    auto* e = g->AddComponent<events_manager>();
    Enter(g);
    return e;
  }
  // Parses afresh on each call, so a caller sees everything sent so far and compares counts to
  // find what one call added.
  static std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> out;
    for (auto& line : engine::Analytics::Lines()) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(EventsTest, OnlyLevelsOneToSixHaveACompletionEvent) {
  events_manager* events = Build();
  EXPECT_EQ(events_manager::instance.get(), events);
  for (int level = 0; level <= 8; ++level) {
    SCOPED_TRACE(level);
    std::size_t before = Events().size();
    events->level_complete_event(level);
    auto all = Events();
    if (level >= 1 && level <= 6) {
      // Stops the test if nothing was added; otherwise back() would read an older event, or an
      // empty list at level 1.
      ASSERT_EQ(all.size(), before + 1);
      EXPECT_EQ(all.back()["event"], "Level_" + std::to_string(level) + "_completed_succefully");
      EXPECT_EQ(all.back()["params"], nlohmann::json::object());
    } else {
      EXPECT_EQ(all.size(), before) << "nothing is sent";
    }
  }
}

TEST_F(EventsTest, LevelUpCarriesTheLevelAsA64BitParameter) {
  events_manager* events = Build();
  events->level_up_event(7);
  // Six thousand million does not fit in 32 bits, whose signed limit is 2,147,483,647, so a
  // narrowing anywhere on the way would change the number.
  events->level_up_event(6'000'000'000LL);
  auto all = Events();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]["event"], "level_up");
  // A list of name and value pairs becomes a JSON object, so this compares with {"level": 7} and
  // also refuses extra parameters.
  EXPECT_EQ(all[0]["params"], (nlohmann::json{{"level", 7}}));
  EXPECT_EQ(all[1]["params"]["level"].get<std::int64_t>(), 6'000'000'000LL);
}

class ConsentTest : public servicestest::Services {
 protected:
  void SetUp() override {
    servicestest::Services::SetUp();
    dir_ = fs::temp_directory_path() / ("vornal-consent-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Consent::Open(dir_);
  }
  // Undoes SetUp in reverse: the services go first, the folder they may have open last.
  void TearDown() override {
    servicestest::Services::TearDown();
    fs::remove_all(dir_);
  }
  GDPRScript* Build() {
    GameObject* g = Make("Consent");
    auto* s = g->AddComponent<GDPRScript>();
    Enter(g);
    // The condition never holds, so this waits out the full 20 ms for answers that arrive outside
    // the frame loop; the frames after it let the scene act on them.
    servicetest::PumpUntil([] { return false; }, std::chrono::milliseconds(20));
    Frames(3);
    return s;
  }
  // The form's own button, as a click on it would.
  static void PressAnswer(const std::string& name) {
    // The path must match the form's object names. A failed ASSERT leaves this helper only, not
    // the calling test, which then fails at its own checks.
    engine::GameObject* b = engine::World::Get().Find("/ConsentPanel/Form/Card/" + name);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->activeInHierarchy());
    b->GetComponent<engine::Button>()->Press();
  }
  fs::path dir_;
};

// The advert networks are told what the player answered, and "not asked" before.
TEST_F(ConsentTest, TheFormShowsOnlyWhenConsentIsRequiredAndAFreshOneIsLoadedAfterIt) {
  // Has to come before Build, because the script asks for consent as it enters the scene.
  Consent::SetRegionEea(true);
  GDPRScript* script = Build();
  EXPECT_TRUE(Consent::FormShowing());
  EXPECT_EQ(Consent::StoredAnswer(), Consent::Answer::NotAsked);
  auto first = script->_consentForm;
  ASSERT_NE(first, nullptr);

  PressAnswer("NotNow");
  Frames(3);
  EXPECT_FALSE(Consent::FormShowing());
  EXPECT_NE(script->_consentForm, nullptr);
  EXPECT_NE(script->_consentForm, first) << "loaded again after the answer";
  EXPECT_EQ(Consent::StoredAnswer(), Consent::Answer::Denied);
  // Obtained means that the player has answered, not that the answer was yes: it goes together
  // with Denied here.
  EXPECT_EQ(Consent::GetConsentStatus(), Consent::Status::Obtained);

  // The next start of the scene, and the next run, know the answer.
  engine::World::Get().Clear();
  // Forgets what is held in memory, so the Denied read below can only come from the folder. The
  // region is forgotten too and is set again.
  Consent::ResetForTests();
  Consent::SetRegionEea(true);
  Consent::Open(dir_);
  EXPECT_EQ(Consent::StoredAnswer(), Consent::Answer::Denied);
  Build();
  EXPECT_FALSE(Consent::FormShowing());
}

TEST_F(ConsentTest, OutsideTheEeaOrAfterAnErrorNoFormShows) {
  struct Case {
    const char* what;
    bool eea;
    std::string updateError, loadError;
    const char* logged;
  } cases[] = {{"outside the EEA", false, "", "", nullptr},
               {"update fails", true, "no network", "", "error: consent: no network"},
               {"form fails to load", true, "", "no form configured", "error: consent: no form configured"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World::Get().Clear();
    // Every row starts as a new run on the same folder. No row gives an answer, so NotAsked must
    // hold throughout.
    Consent::ResetForTests();
    Consent::Open(dir_);
    Consent::SetRegionEea(c.eea);
    Consent::SetErrorsForTests(c.updateError, c.loadError, "");
    // Capturing starts just before Build, since the errors are logged while the script starts.
    testing::internal::CaptureStderr();
    Build();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Consent::FormShowing());
    EXPECT_EQ(Consent::StoredAnswer(), Consent::Answer::NotAsked);
    if (c.logged) EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  }
}

// The test device and the forced region belong to debug builds, and no log line
// carries the device's identifier.
TEST_F(ConsentTest, DebugSettingsOnlyInDebugBuildsAndNoDeviceIdInTheLog) {
  Consent::RequestParameters p = GDPRScript::RequestParameters();
  EXPECT_FALSE(p.tagForUnderAgeOfConsent);
#ifdef NDEBUG
  EXPECT_EQ(p.debug.geography, Consent::DebugGeography::Disabled);
  EXPECT_TRUE(p.debug.testDeviceHashedIds.empty());
#else
  EXPECT_EQ(p.debug.geography, Consent::DebugGeography::EEA);
#endif
  Consent::DebugSettings debug{Consent::DebugGeography::EEA, {"2077ef9a-63d2-4c58-9b1f-0a7c3e5d41b6"}};
  // The description gives the number of devices and not their identifiers, which makes it fit for
  // the log.
  EXPECT_EQ(debug.Describe(), "debug geography EEA, 1 test device(s)");
  testing::internal::CaptureStderr();
  Build();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("ccc debug geography"), std::string::npos) << log;
  std::string id = game::ServiceSettings::Get().consentTestDeviceId;
  // Searching for an empty text succeeds at position 0 of any log, so without the guard a build
  // with no test device set would fail.
  if (!id.empty()) EXPECT_EQ(log.find(id), std::string::npos) << log;
}

}  // namespace
