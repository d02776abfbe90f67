/*
 * Checks what the engine does when component code throws in the middle of a frame. A test puts the
 * name of a hook in armed, Thrower throws when that hook runs, and the fixture collects the Fault
 * records handed to its reporter. An ordinary exception has to be caught, reported once and
 * counted at each throw, while a ContentError has to come out of RunFrame.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "CoreFixture.h"
#include "engine/core/Content.h"
#include "engine/core/Fault.h"

using namespace engine;
using namespace coretest;

namespace {
std::string armed;  // the one hook that throws
int resumedAfterThrow = 0;

class Thrower : public Component {
  VORNAL_COMPONENT(Thrower)
 public:
  void Describe(Describer& d) override { d.Op("Fire", this, &Thrower::Fire); }
  void Awake() override { Throw("Awake"); }
  void OnEnable() override { Throw("OnEnable"); }
  void Start() override { Throw("Start"); }
  void FixedUpdate() override { Throw("FixedUpdate"); }
  void Update() override { Throw("Update"); }
  void LateUpdate() override { Throw("LateUpdate"); }
  void OnGUI() override { Throw("OnGUI"); }
  void OnDisable() override { Throw("OnDisable"); }
  void OnDestroy() override { Throw("OnDestroy"); }
  void Fire() { Throw("Fire"); }
  // Throws only after its first wait, so the exception comes out of a resumed routine and not out
  // of StartCoroutine. The counter moves only when the throw is not armed.
  Routine Explode() {
    co_await NextFrame();
    Throw("routine Explode");
    ++resumedAfterThrow;
  }

 private:
  static void Throw(const char* hook) {
    if (armed == hook) throw std::runtime_error(std::string("boom in ") + hook);
  }
};

struct Ticker : Component {
  VORNAL_COMPONENT(Ticker)
  int ticks = 0;
  // Counts before it waits, so the first tick needs no frame: started and then stepped three
  // times, it stands at 4.
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
};

struct Loader : Component {
  VORNAL_COMPONENT(Loader)
  void Update() override { throw ContentError("templates/Bad.json: malformed JSON"); }
};

class FaultTest : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    Faults::ResetForTests();
    Faults::SetReporter([this](const Fault& f) { reported.push_back(f); });
  }
  void TearDown() override {
    // The reporter holds a pointer to this fixture, so it is taken away before the fixture goes.
    Faults::SetReporter(nullptr);
    armed.clear();
    Frame::TearDown();
  }
  std::vector<Fault> reported;
};
}  // namespace

// The whole life of an object whose one hook throws: the throw costs that call, the
// component after it on the object and the frames that follow go on as if nothing happened.
TEST_F(FaultTest, AThrowInAnyHookIsOneLineAndTheFrameGoesOn) {
  const char* hooks[] = {"Awake",   "OnEnable",  "Start",     "FixedUpdate", "Update",         "LateUpdate",
                         "OnGUI",   "OnDisable", "OnDestroy", "Fire",        "routine Explode"};
  std::vector<std::string> calm;
  for (const char* hook : hooks) {
    SCOPED_TRACE(hook);
    World::Get().Clear();
    Time::Reset();
    Faults::ResetForTests();
    reported.clear();
    Events().clear();
    // Armed only once the old world, the faults and the log are cleared, so that the clearing adds
    // nothing to this round.
    armed = hook;
    resumedAfterThrow = 0;

    testing::internal::CaptureStderr();
    GameObject* g = World::Get().CreateObject("jet");
    auto* thrower = g->AddComponent<Thrower>();
    g->AddComponent<Recorder>()->Label = "after";
    thrower->StartCoroutine(thrower->Explode());
    // Two frames make about 0.033 s, which has to hold a fixed step for the FixedUpdate case, and
    // they carry Explode past its wait.
    Step(2);
    World::Get().RunOnGUI();
    // Invoke answers true even in the round where Fire throws: the operation was found and called.
    EXPECT_TRUE(thrower->Invoke("Fire"));
    g->SetActive(false);
    g->SetActive(true);
    Destroy(g);
    Step();
    std::string log = testing::internal::GetCapturedStderr();

    // Several hooks run more than once in a round, such as Update in each frame and OnEnable again
    // at SetActive(true), yet one record is expected.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].object, "/jet");
    EXPECT_EQ(reported[0].component, "Thrower");
    EXPECT_EQ(reported[0].hook, hook);
    EXPECT_EQ(reported[0].what, std::string("boom in ") + hook);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(std::string("/jet: Thrower.") + hook + " threw: boom in " + hook), std::string::npos) << log;
    EXPECT_EQ(resumedAfterThrow, armed == "routine Explode" ? 0 : 1);
    // The first round, in which Awake throws, sets the sequence that the other ten must repeat.
    if (calm.empty()) calm = Only("after");
    EXPECT_EQ(Only("after"), calm) << "the next component lives as usual";
    EXPECT_NE(std::find(calm.begin(), calm.end(), "LateUpdate"), calm.end());
    EXPECT_EQ(calm.back(), "OnDestroy");
  }
}

TEST_F(FaultTest, AHookThatThrowsEveryFrameIsToldOnceAndCountedEachTime) {
  armed = "Update";
  World::Get().CreateObject("jet")->AddComponent<Thrower>();
  testing::internal::CaptureStderr();
  Step(30);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(Faults::Count(), 30u);
}

TEST_F(FaultTest, AThrowingRoutineEndsAndOthersRunOn) {
  armed = "routine Explode";
  auto* t = World::Get().CreateObject("jet")->AddComponent<Thrower>();
  t->StartCoroutine(t->Explode());
  auto* ticker = World::Get().CreateObject("clock")->AddComponent<Ticker>();
  ticker->StartCoroutine(ticker->Tick());
  EXPECT_EQ(Routines::Count(), 2u);
  testing::internal::CaptureStderr();
  Step(3);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Routines::Count(), 1u);
  EXPECT_EQ(ticker->ticks, 4);
  EXPECT_EQ(reported.size(), 1u);
}

// A damaged scene or template met by game code stops the run with its message, as it always has.
TEST_F(FaultTest, AContentErrorStillReachesTheMainLoop) {
  World::Get().CreateObject("loader")->AddComponent<Loader>();
  EXPECT_THROW(Step(), ContentError);
  EXPECT_TRUE(reported.empty());
}
