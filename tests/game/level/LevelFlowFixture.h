/*
 * Assembles a small combat scene in memory and gives tests direct pointers to its parts. Build
 * creates the objects, fills the component fields by hand, then enters the root and runs one
 * frame, so a test starts from a scene that is already running. From there a test acts through
 * Kill or the manager's methods, lets time pass with Frames, and reads flags, panels, labels and
 * the settings store. Stored values the scene should start from have to be written before Build.
 * Clearing the world leaves the pointers stale until Build runs again.
 */
#pragma once
// A combat scene in small: the level flow with its panels, one level's rules and the
// statistics, each label a plain text object, and a jet with an engine sound.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/core/Preferences.h"
#include "game/level/EnemyLeft.h"
#include "game/level/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreScript.h"
#include "game/level/Statistics.h"
#include "game/level/Timers.h"
#include "tests/game/flight/FlightFixture.h"

namespace leveltest {

using engine::GameObject;
using engine::SettingsStore;

class Flow : public flighttest::World {
 protected:
  // Frames of 0.02 s of game time at time scale 1.
  static int FramesFor(float seconds) { return static_cast<int>(seconds / engine::Time::fixedDeltaTime + 0.5f); }

  // Each label gets an object of its own, so its text can be read without touching the component
  // that writes it.
  static engine::Text* Label(const std::string& name, GameObject* parent) {
    return Make(name, parent)->AddComponent<engine::Text>();
  }
  static bool Active(GameObject* g) { return g->activeSelf(); }

  // enemies: how many kills win; seconds: the countdown.
  void Build(int enemies = 2, int seconds = 120, int levelCount = 24) {
    root = Make("Scene");
    GameObject* setup = Make("LevelManager", root);
    levelManager = setup->AddComponent<game::LevelManager>();
    // Index 0 becomes "Level1": the list counts from zero, the names from one.
    for (int i = 0; i < levelCount; ++i) levelManager->Levels.push_back(Make("Level" + std::to_string(i + 1), setup));
    jet = Make("Jet", root);
    jet->SetTag("Player");
    jetSound = jet->AddComponent<engine::AudioSource>();
    levelManager->Player = jet;

    GameObject* flow = Make("GameManager", root);
    manager = flow->AddComponent<game::GameManager>();
    auto panel = [&](const std::string& name, bool shown) {
      GameObject* g = Make(name, flow);
      g->SetActive(shown);
      return g;
    };
    // The chained assignment fills the test's pointer first and the manager's slot from it, so
    // both name the same panel.
    manager->pnGamePlay = hud = panel("pnGamePlay", true);
    manager->pnPause = pause = panel("pnPause", false);
    manager->pnLevelComplete = complete = panel("pnLevelComplete", false);
    manager->pnGameOver = over = panel("pnGameOver", false);
    manager->nextButton = next = Make("Next", complete);
    manager->levelComp = levelComp = Make("levelComp", complete);
    manager->GameComp = gameComp = Make("GameComp", complete);
    // The game-complete part starts hidden, so a test that finds it active knows the last level
    // turned it on.
    gameComp->SetActive(false);
    manager->pnPleaseWait = panel("pnPleaseWait", true);
    manager->settingPanel = settings = panel("settingPanel", false);
    manager->ExitPanel = exitPanel = panel("ExitPanel", false);
    manager->Music = music = panel("Music", true);
    manager->Loading = loading = panel("Loading", false);
    manager->levelManager = levelManager;

    GameObject* level = Make("Rules", root);
    enemyLeft = level->AddComponent<game::EnemyLeft>();
    // The counts and labels go in before Enter, because the labels already show their first values
    // when Build returns.
    enemyLeft->enterTotalEnimes = enemies;
    enemyLeft->finalEnemyShowText = enemiesLabel = Label("EnemiesLeft", level);
    enemy = Make("Enemy", level);
    enemySound = enemy->AddComponent<engine::AudioSource>();
    enemyLeft->enemies.push_back(enemy);
    timers = level->AddComponent<game::Timers>();
    timers->timess = seconds;
    timers->Timess = timeLabel = Label("TimeLeft", level);

    GameObject* stats = Make("Statistics", root);
    statistics = stats->AddComponent<game::Statistics>();
    statistics->scores = coins = Label("Coins", stats);
    statistics->KilledEnemies = kills = Label("Kills", stats);
    statistics->DiamondScore = diamonds = Label("Diamonds", stats);
    statistics->DiamondScore2 = diamondsOver = Label("DiamondsOver", stats);
    statistics->HealthText1 = health = Label("Health", stats);
    statistics->TimerText = time = Label("Time", stats);
    score = stats->AddComponent<game::ScoreScript>();
    score->textScore = scoreLabel = Label("Score", stats);
    // Three hidden pop-ups give the reward a choice, and let a test count how many it has shown.
    for (int i = 0; i < 3; ++i) {
      GameObject* pop = Make("Pop" + std::to_string(i), stats);
      pop->SetActive(false);
      score->scoreobjects.push_back(pop);
    }
    // Entering comes last, once every reference is set; the components hang below root, so one
    // call covers them.
    Enter(root);
    Frames(1);
  }

  // What an enemy's death does to the rules: the reward, the count, the kill.
  void Kill() {
    // The reward is paid before killingEnemies, which refreshes the coin label; the other way
    // round the label would miss these coins. Each step is skipped when its rule is not in the
    // scene.
    if (game::ScoreScript::instance) game::ScoreScript::instance->NewRandomObject();
    if (game::EnemyLeft::instance) game::EnemyLeft::instance->myenemiesleft -= 1;
    if (game::Statistics::instance) game::Statistics::instance->killingEnemies();
  }
  static void SetLevels(int level, int unlock) {
    SettingsStore::Get().SetInt("level", level);
    SettingsStore::Get().SetInt("levelUnlock", unlock);
  }
  // The fallback of -1 tells a key that was never written from one that holds 0.
  static int Stored(const std::string& key, int fallback = -1) { return SettingsStore::Get().GetInt(key, fallback); }

  GameObject *root = nullptr, *jet = nullptr, *enemy = nullptr;
  GameObject *hud = nullptr, *pause = nullptr, *complete = nullptr, *over = nullptr, *next = nullptr;
  GameObject *levelComp = nullptr, *gameComp = nullptr, *settings = nullptr, *exitPanel = nullptr;
  GameObject *music = nullptr, *loading = nullptr;
  engine::AudioSource *jetSound = nullptr, *enemySound = nullptr;
  game::LevelManager* levelManager = nullptr;
  game::GameManager* manager = nullptr;
  game::EnemyLeft* enemyLeft = nullptr;
  game::Timers* timers = nullptr;
  game::Statistics* statistics = nullptr;
  game::ScoreScript* score = nullptr;
  engine::Text *enemiesLabel = nullptr, *timeLabel = nullptr, *coins = nullptr, *kills = nullptr;
  engine::Text *diamonds = nullptr, *diamondsOver = nullptr, *health = nullptr, *time = nullptr, *scoreLabel = nullptr;
};

}  // namespace leveltest
