#include "game/menus/Loading.h"

#include <set>

#include "MenusFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"

namespace {

using engine::GameObject;
using engine::SettingsStore;
using game::Loading;

// Frames of 0.02 s: the 1 s delay is 50 frames and the closing 0.3 s is 15 (a wait may
// take a frame more, as it ends on the first frame at or past its time).
constexpr int kDelayFrames = 50, kFillFrames = 100, kCloseFrames = 15;

class LoadingTest : public menutest::Menus {
 protected:
  void Build() {
    GameObject* root = Make("Startup");
    notice = Make("privacyPanel", root);
    panel = Make("loadingPanel", root);
    panel->SetActive(false);
    loading = root->AddComponent<Loading>();
    loading->privacyPanel = notice;
    loading->loadingPanel = panel;
    loading->imgLoading = Make("Bar", panel)->AddComponent<engine::Image>();
    loading->txtLoading = Make("Label", panel)->AddComponent<engine::Text>();
    Enter(root);
  }
  // Steps until the menu is asked for, collecting every label shown.
  int FramesToMenu(std::set<std::string>& labels, int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (Scene() == "VornalMainMenu") return i;
      labels.insert(loading->txtLoading->text);
    }
    return -1;
  }
  GameObject* notice = nullptr;
  GameObject* panel = nullptr;
  Loading* loading = nullptr;
};

TEST_F(LoadingTest, FirstRunWaitsForTheNoticeThenFillsAndOpensTheMenu) {
  Build();
  Frames(300);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(loading->imgLoading->fillAmount, 1.0f) << "the bar has not moved";
  EXPECT_EQ(Scene(), "Fixture");
  EXPECT_EQ(SettingsStore::Get().GetInt(game::Keys::Banner, -1), 0);

  loading->privacyOk();
  EXPECT_EQ(SettingsStore::Get().GetInt(game::Keys::PrivacyPanel), 1);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  std::set<std::string> labels;
  int frames = FramesToMenu(labels);
  EXPECT_NEAR(frames, kDelayFrames + kFillFrames + kCloseFrames, 4);
  EXPECT_TRUE(labels.count("96%"));
  EXPECT_TRUE(labels.count("100%"));
  for (const char* never : {"97%", "98%", "99%"}) EXPECT_FALSE(labels.count(never)) << never;
}

TEST_F(LoadingTest, ALaterRunSkipsTheNotice) {
  SettingsStore::Get().SetInt(game::Keys::PrivacyPanel, 1);
  Build();
  // The start-up scene is gone once the menu loads, so look before it does.
  Frames(1);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
  std::set<std::string> labels;
  EXPECT_NEAR(FramesToMenu(labels), kDelayFrames + kFillFrames + kCloseFrames - 1, 4);
}

// A damaged value asks again instead of leaving the screen stuck, and is left as it is.
TEST_F(LoadingTest, AStoredValueOtherThanZeroOrOneShowsTheNotice) {
  for (int stored : {5, -1, 2}) {
    SCOPED_TRACE(stored);
    engine::World::Get().Clear();
    SettingsStore::Get().SetInt(game::Keys::PrivacyPanel, stored);
    Build();
    Frames(2);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(SettingsStore::Get().GetInt(game::Keys::PrivacyPanel), stored);
  }
}

// A restart (an app-open advert closing) while the notice waits lets nobody past it;
// during a fill it starts the one fill again from empty.
TEST_F(LoadingTest, RestartingTheBarNeverSkipsTheNoticeAndRunsOneFill) {
  Build();
  loading->myCo();
  Frames(300);
  EXPECT_EQ(Scene(), "Fixture");
  EXPECT_EQ(loading->fillMount, 0.0f);

  loading->privacyOk();
  Frames(kDelayFrames + 40);
  EXPECT_GT(loading->fillMount, 0.3f);
  loading->myCo();
  Frames(10);
  EXPECT_NEAR(loading->fillMount, 0.10f, 0.015f) << "one fill, a hundredth a frame";
  std::set<std::string> labels;
  EXPECT_NEAR(FramesToMenu(labels), kFillFrames - 10 + kCloseFrames, 4);
}

TEST_F(LoadingTest, AMissingBarStopsTheFillAndTheSceneStays) {
  SettingsStore::Get().SetInt(game::Keys::PrivacyPanel, 1);
  Build();
  engine::Destroy(&loading->imgLoading->gameObject());
  Frames(400);
  EXPECT_EQ(Scene(), "Fixture");
}

}  // namespace
