// The smaller start-up pieces: the loading screen in front of combat, the splash
// screen, the first scene's timer, the persistent object and the log switch.
#include "MenusFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/menus/DisableLogs.h"
#include "game/menus/LoadLevel.h"
#include "game/menus/LoadingScene.h"
#include "game/menus/SplashScene.h"

namespace {

using engine::GameObject;

class StartupTest : public menutest::Menus {};

TEST_F(StartupTest, LoadingSceneDoublesItsFillAndLoadsCombatOnlyAfterTheTenthWait) {
  engine::Time::SetTimeScale(0.0f);  // as a paused scene may leave it
  GameObject* g = Make("Loader");
  auto* screen = g->AddComponent<game::LoadingScene>();
  auto* bar = Make("Bar", g)->AddComponent<engine::Image>();
  screen->LoadingBar = bar;
  bar->fillAmount = 0.0f;
  Enter(g);
  std::vector<float> fills{0.0f};
  int frames = 0;
  while (Scene() == "Fixture" && ++frames < 400) {
    Frames(1);
    if (Scene() == "Fixture" && (fills.empty() || fills.back() != bar->fillAmount)) fills.push_back(bar->fillAmount);
  }
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Scene(), "VornalGamePlay");
  EXPECT_EQ(fills, (std::vector<float>{0.0f, 0.1f, 0.2f, 0.4f, 0.8f, 1.6f, 3.2f, 6.4f, 12.8f, 25.6f, 51.2f}));
  // Ten waits of 0.3 s: about 3 s, although the bar looks full from the fifth step.
  EXPECT_GE(frames, 150);
  EXPECT_LE(frames, 165);
}

TEST_F(StartupTest, TheFirstSceneOpensTheStartUpScreenAfterSixSeconds) {
  GameObject* g = Make("Flow");
  g->AddComponent<game::LoadLevel>();
  Enter(g);
  EXPECT_NEAR(FramesUntilSceneChange(400), 300, 2);
  EXPECT_EQ(Scene(), "Loadding");
}

TEST_F(StartupTest, SplashSceneShowsTheNoticeAndAfterAcceptTheBusyIndicatorUntilTheMenu) {
  GameObject* g = Make("Splash");
  auto* splash = g->AddComponent<game::SplashScene>();
  splash->privacy = Make("privacy", g);
  splash->loading = Make("loading", g);
  Enter(g);
  Frames(1);
  EXPECT_TRUE(splash->privacy->activeSelf());
  EXPECT_FALSE(splash->loading->activeSelf());
  splash->agreee();
  EXPECT_TRUE(splash->loading->activeSelf());
  EXPECT_TRUE(engine::Services::BusyIndicatorShowing());
  EXPECT_NEAR(FramesUntilSceneChange(300), 100, 2);
  EXPECT_EQ(Scene(), "VornalMainMenu");
  EXPECT_FALSE(engine::Services::BusyIndicatorShowing()) << "it ends with the scene change";
}

// The flag is one for the whole run: a copy brought by a reloaded scene removes itself.
TEST_F(StartupTest, ASecondDontDestroyOnLoadDestroysItself) {
  GameObject* first = Make("Services");
  first->AddComponent<game::DontDestroyOnLoad>();
  Enter(first);
  engine::SceneManager::LoadNow("Fixture");
  ASSERT_TRUE(first->inWorld()) << "kept through the load";
  engine::Ref<GameObject> kept = first;
  GameObject* copy = Make("Services");
  copy->AddComponent<game::DontDestroyOnLoad>();
  engine::Ref<GameObject> second = copy;
  Enter(copy);
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(engine::World::Get().IsPersistent(*kept));
}

TEST_F(StartupTest, DisableLogsSilencesOnlyWhereItMay) {
  engine::Log::SetDebug(true);
  EXPECT_FALSE(game::DisableLogs::MaySilence()) << "a --verbose run always logs";
  GameObject* g = Make("Logs");
  g->AddComponent<game::DisableLogs>()->disable = true;
  Enter(g);
  EXPECT_TRUE(engine::Log::Enabled());
  EXPECT_TRUE(game::DisableLogs::Instance);
  engine::Log::SetDebug(false);
#ifdef NDEBUG
  EXPECT_TRUE(game::DisableLogs::MaySilence());
#else
  EXPECT_FALSE(game::DisableLogs::MaySilence()) << "a debug build always logs";
#endif
}

}  // namespace
