#pragma once
// Menu components in small scenes built in the test. Scene loads go to empty stand-in
// scenes in a content folder of the test's own, so the test reads which scene came next.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/Content.h"
#include "engine/services/Platform.h"
#include "engine/services/Services.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/BuildSettings.h"
#include "game/menus/DontDestroyOnLoad.h"
#include "game/menus/MainMenuUI.h"
#include "game/menus/OutsideCalls.h"
#include "tests/game/flight/FlightFixture.h"

namespace menutest {

namespace fs = std::filesystem;

class Menus : public flighttest::World {
 protected:
  void SetUp() override {
    flighttest::World::SetUp();
    engine::RegisterUi();
    engine::RegisterServices();
    savedRoot_ = engine::Content::Root();
    dir_ = fs::temp_directory_path() / ("vornal-menus-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    for (const char* name : {"Fixture", "Loadding", "VornalMainMenu", "VornalGamePlay"}) AddScene(name);
    engine::Content::SetRoot(dir_);
    game::DontDestroyOnLoad::created = false;
    game::MainMenuUI::numbers = 0;
    game::OutsideCalls::ResetForTests();
    game::BuildSettings::Forget();
    engine::Services::Reset();
    engine::SceneManager::LoadNow("Fixture");
  }
  void TearDown() override {
    flighttest::World::TearDown();
    engine::Content::SetRoot(savedRoot_);
    game::BuildSettings::Forget();
    engine::Services::Reset();
    fs::remove_all(dir_);
  }
  void AddScene(const std::string& name) {
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes" / (name + ".json")) << R"({"objects": []})";
  }
  static std::string Scene() { return engine::SceneManager::ActiveScene(); }
  // Frames until the scene changes away from the one now loaded, or -1 within `limit`.
  static int FramesUntilSceneChange(int limit, float dt = engine::Time::fixedDeltaTime) {
    std::string before = Scene();
    for (int i = 1; i <= limit; ++i) {
      Frames(1, dt);
      if (Scene() != before) return i;
    }
    return -1;
  }

  fs::path dir_;

 private:
  fs::path savedRoot_;
};

}  // namespace menutest
