/*
 * Checks when coroutines start, resume and end, and when callbacks posted from another thread run.
 * Waiter's routines write their progress into stage, and the tests move frames on with Step and
 * read stage in between. StartCoroutine runs a routine up to its first co_await; from there on it
 * advances only as frames pass.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/core/MainThread.h"

using namespace engine;
using namespace coretest;

namespace {
class Waiter : public Component {
  VORNAL_COMPONENT(Waiter)
 public:
  int stage = 0;
  long resumedFrame = -1;
  // Stage 1 means waiting and 2 means resumed; resumedFrame tells on which frame that happened.
  Routine Scaled(float s) {
    stage = 1;
    co_await WaitForSeconds(s);
    stage = 2;
    resumedFrame = Time::frameCount();
  }
  Routine Real(float s) {
    stage = 1;
    co_await WaitForSecondsRealtime(s);
    stage = 2;
  }
  // This never finishes by itself, so a stage that no longer climbs shows that something outside
  // ended it.
  Routine Loop() {
    for (;;) {
      ++stage;
      co_await WaitForSeconds(0.1f);
    }
  }
};

class RoutineTest : public Frame {
 protected:
  Waiter* MakeWaiter() { return World::Get().CreateObject("w")->AddComponent<Waiter>(); }
};
}  // namespace

TEST_F(RoutineTest, StartingRunsAtOnceUpToTheFirstWait) {
  Waiter* w = MakeWaiter();
  w->StartCoroutine(w->Scaled(1.0f));
  EXPECT_EQ(w->stage, 1);
}

TEST_F(RoutineTest, ZeroSecondWaitResumesOnTheNextFrame) {
  Waiter* w = MakeWaiter();
  Step();
  long started = Time::frameCount();
  w->StartCoroutine(w->Scaled(0.0f));
  EXPECT_EQ(w->stage, 1);
  Step();
  EXPECT_EQ(w->stage, 2);
  EXPECT_EQ(w->resumedFrame, started + 1);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealTimeWaits) {
  Waiter* scaled = MakeWaiter();
  Waiter* real = MakeWaiter();
  scaled->StartCoroutine(scaled->Scaled(0.5f));
  real->StartCoroutine(real->Real(0.5f));
  Time::SetTimeScale(0);
  Step(60);
  EXPECT_EQ(scaled->stage, 1);
  EXPECT_EQ(real->stage, 2);
  // No scaled time passed while the scale was zero, so the wait still has its whole 0.5 seconds to
  // run.
  Time::SetTimeScale(1);
  Step(31);
  EXPECT_EQ(scaled->stage, 2);
}

TEST_F(RoutineTest, RoutinesEndWhenStoppedDisabledOrDestroyed) {
  Waiter* byName = MakeWaiter();
  Waiter* all = MakeWaiter();
  Waiter* disabled = MakeWaiter();
  Waiter* hidden = MakeWaiter();
  GameObject* parent = World::Get().CreateObject("parent");
  // The component and its own object stay switched on; only the parent's switch will hide it.
  hidden->transform().SetParent(&parent->transform());
  Waiter* destroyed = MakeWaiter();
  byName->StartCoroutine(byName->Loop(), "Loop");
  all->StartCoroutine(all->Loop(), "one");
  all->StartCoroutine(all->Loop(), "two");
  disabled->StartCoroutine(disabled->Loop());
  hidden->StartCoroutine(hidden->Loop());
  destroyed->StartCoroutine(destroyed->Loop());
  Step(12);
  byName->StopCoroutine("Loop");
  all->StopAllCoroutines();
  disabled->SetEnabled(false);
  parent->SetActive(false);
  parent->SetActive(true);  // shown again at once: the routine stays ended
  World::Get().Destroy(&destroyed->gameObject());
  // The destroyed waiter is left out because its pointer must not be read any more. The routine
  // count at the end covers it instead.
  int before = byName->stage, beforeAll = all->stage, beforeDisabled = disabled->stage, beforeHidden = hidden->stage;
  Step(30);
  EXPECT_EQ(byName->stage, before);
  EXPECT_EQ(all->stage, beforeAll);
  EXPECT_EQ(disabled->stage, beforeDisabled);
  EXPECT_EQ(hidden->stage, beforeHidden);
  // Stopped routines must also leave the scheduler, not merely stand still.
  EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, MainThreadQueueRunsPostedCallbacksInOrder) {
  std::vector<int> seen;
  std::thread other([&] {
    MainThread::Post([&] { seen.push_back(1); });
    MainThread::Post([&] { seen.push_back(2); });
  });
  // Joining first means that both posts are queued and that no other thread is left when seen is
  // read.
  other.join();
  // Post only queues: a callback run on the posting thread would already have filled the list.
  EXPECT_TRUE(seen.empty());
  Step();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}
