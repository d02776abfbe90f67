/*
 * Checks how focus and background changes reach components. Listeners write what they hear into
 * one shared list, and the tests compare the whole list, so a wrong order, a repeat or a missing
 * notice shows. The list outlives each test, so SetUp clears it.
 */
#include "engine/services/AppNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace {

using engine::GameObject;
using engine::World;

std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

class Listener : public engine::Component, public engine::AppStateListener {
  VORNAL_COMPONENT(Listener)
 public:
  engine::Ref<GameObject> switchOff;  // hidden when told, to show gathering comes first
  void OnApplicationFocus(bool hasFocus) override {
    Heard().push_back(gameObject().name() + (hasFocus ? " focus" : " no focus"));
    // This runs in the middle of a delivery, so a listener still waiting for its turn can become
    // inactive.
    if (switchOff) switchOff->SetActive(false);
  }
  void OnApplicationPause(bool paused) override {
    Heard().push_back(gameObject().name() + (paused ? " paused" : " resumed"));
  }
};

class AppNoticesTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterComponent<Listener>();
    engine::RegisterServices();
    World::Get().Clear();
    engine::AppNotices::Reset();
    Heard().clear();
  }
  void TearDown() override {
    World::Get().Clear();
    engine::AppNotices::Reset();
  }
  static Listener* Make(const std::string& name) {
    return World::Get().CreateObject(name)->AddComponent<Listener>();
  }
};

TEST_F(AppNoticesTest, EnabledListenersOnActiveObjectsHearEachChangeOnce) {
  Make("a");
  Make("hidden")->gameObject().SetActive(false);
  Make("off")->SetEnabled(false);
  // The second call changes nothing, so five calls give four lines, and "hidden" and "off" add
  // none.
  engine::Engine::NotifyFocus(false);
  engine::Engine::NotifyFocus(false);
  engine::AppNotices::SetBackground(true);
  engine::AppNotices::SetBackground(false);
  engine::Engine::NotifyFocus(true);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"a no focus", "a paused", "a resumed", "a focus"}));
  EXPECT_TRUE(engine::AppNotices::HasFocus());
  EXPECT_FALSE(engine::AppNotices::InBackground());
}

TEST_F(AppNoticesTest, AListenerSwitchedOffByAnEarlierOneIsNotTold) {
  Listener* first = Make("first");
  Listener* second = Make("second");
  // "second" is active when the focus changes but hidden before its turn, so whether a listener
  // may hear a notice has to be checked just before it is told.
  first->switchOff = &second->gameObject();
  engine::AppNotices::SetFocus(false);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"first no focus"}));
}

}  // namespace
