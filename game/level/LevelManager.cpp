/*
 * Start turns the stored level and jet number into a ready scene. It settles curLevel first, since
 * the band, the spawn and the level group all follow from it. SwitchBand then sets the
 * surroundings and, through ShowJet, replaces Player with the chosen jet; only after that are the
 * flight system looked up and the jet moved. Validate is separate and checks the authored lists
 * without running any of this.
 */
#include "game/level/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Slider.h"
#include "game/core/DeveloperTools.h"
#include "game/core/Preferences.h"
#include "game/flight/FlightSystem.h"
#include "game/flight/FlightView.h"

namespace game {

engine::Ref<LevelManager> LevelManager::_instance;

void LevelManager::Describe(engine::Describer& d) {
  d.Field("Levels", Levels);
  d.Field("Player", Player);
  d.Field("respawnPlayer", respawnPlayer);
  d.Field("playerSpawns", playerSpawns);
  d.Field("curLevel", curLevel);
  d.Field("testLevel", testLevel);
  d.Field("testLevelNum", testLevelNum);
  d.Field("MissilePlayerThings", MissilePlayerThings);
  d.Field("Environment1", Environment1);
  d.Field("Environment2", Environment2);
  d.Field("Environment3", Environment3);
  d.Field("skybox1", skybox1);
  d.Field("skybox2", skybox2);
  d.Field("skybox3", skybox3);
  d.Field("Reload", Reload);
  d.Field("PlayerJets", PlayerJets);
  d.Field("FlightSystem", FlightSystem);
  d.Field("mSlider", mSlider);
  d.Field("jetno", jetno);
  d.Field("jetspeed", jetspeed);
  d.Field("View", View);
  d.Op("ChangeVieew", this, &LevelManager::ChangeVieew);
}

void LevelManager::Start() {
  // Set before anything is activated below, so that components woken by it can already reach this
  // one.
  _instance = this;
  jetno = Preferences::GetCurrentPlayer();
  View = engine::FindObjectOfType<game::FlightView>();
  // The test level is also handed to the preferences, so code that asks them for the level gets
  // the same one. It still passes through the range check below.
  if (testLevel && DeveloperTools::Enabled()) {
    curLevel = testLevelNum;
    Preferences::Instance()->SetLevel(testLevelNum);
  } else {
    if (testLevel) engine::Log::Warn("LevelManager: testLevel works only in debug builds; flying the stored level");
    curLevel = Preferences::Instance()->Level();
  }

  // A damaged or hand-edited store can hold a level with no entry: level 1 is flown
  // and the store keeps what it holds, so the player is never left with an empty sky.
  if (curLevel < 1 || curLevel > kLevelCount) {
    engine::Log::Warnf("LevelManager: stored level {} is not a level (1-{}); flying level 1", curLevel, kLevelCount);
    curLevel = 1;
  }
  // Must come before the Player lookups below: ShowJet may point Player at another jet, and the
  // flight system and spawn have to belong to that one.
  SwitchBand();

  FlightSystem = Player ? Player->GetComponent<game::FlightSystem>() : nullptr;
  // curLevel is at least 1 here, so the subtraction cannot wrap; level 9 uses index 8.
  std::size_t index = static_cast<std::size_t>(curLevel - 1);
  if (Player && respawnPlayer && index < playerSpawns.size() && playerSpawns[index]) {
    engine::Transform& spawn = playerSpawns[index]->transform();
    Player->transform().SetPosition(spawn.position());
    Player->transform().SetRotation(spawn.rotation());
  }
  // Comes last, so the jet already stands on its spawn when the level's content is switched on.
  if (index < Levels.size()) Show(Levels[index], true);
}

// Each branch sets all three environments, so the result does not depend on which were authored
// active. Level 8 still gets Environment3, level 9 the first Environment2 and level 17 the first
// Environment1.
void LevelManager::SwitchBand() {
  if (curLevel <= 8) {
    Show(Reload, false);
    Show(Environment1, false);
    Show(Environment2, false);
    Show(Environment3, true);
    Show(MissilePlayerThings, true);
    SetSky(skybox3);
  } else if (curLevel <= 16) {
    Show(Reload, true);
    Show(Environment1, false);
    Show(Environment2, true);
    Show(Environment3, false);
    SetSky(skybox2);
    Show(MissilePlayerThings, true);
  } else {
    Show(Reload, true);
    Show(Environment1, true);
    Show(Environment2, false);
    Show(Environment3, false);
    SetSky(skybox1);
    Show(MissilePlayerThings, true);
  }
  ShowJet();
}

// A stored jet number with no entry flies jet 0; the store keeps what it holds.
void LevelManager::ShowJet() {
  auto has = [&](int i) { return i >= 0 && i < static_cast<int>(PlayerJets.size()) && PlayerJets[i]; };
  int jet = jetno;
  if (!has(jet)) {
    engine::Log::Warnf("LevelManager: stored jet {} has no entry in PlayerJets; flying jet 0", jetno);
    jet = 0;
    // Without a jet 0 either, Player keeps its authored value.
    if (!has(jet)) return;
  }
  // No other jet is switched off here, which is why the jets have to be authored inactive.
  Show(PlayerJets[jet], true);
  Player = PlayerJets[jet];
}

void LevelManager::ChangeVieew() {
  if (View) View->SwitchCameras();
}

void LevelManager::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  for (LevelManager* m : g.GetComponents<LevelManager>()) {
    const std::string path = g.Path();
    // A want of 0 accepts any length except empty. An empty list with a want of 24 yields two
    // messages, one for the count and one for having no entries.
    auto list = [&](const char* field, const std::vector<engine::Ref<engine::GameObject>>& v, std::size_t want) {
      if (want && v.size() != want)
        errors.push_back(fmt::format("{}: LevelManager.{}: {} entries, one per level ({}) expected", path, field,
                                     v.size(), want));
      if (v.empty()) errors.push_back(fmt::format("{}: LevelManager.{}: no entries", path, field));
      for (std::size_t i = 0; i < v.size(); ++i)
        if (!v[i]) errors.push_back(fmt::format("{}: LevelManager.{}[{}]: not set", path, field, i));
    };
    list("Levels", m->Levels, kLevelCount);
    list("playerSpawns", m->playerSpawns, kLevelCount);
    list("PlayerJets", m->PlayerJets, 0);
  }
}

void LevelManager::Show(engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// An empty reference leaves the current sky in place.
void LevelManager::SetSky(const engine::AssetRef& sky) {
  if (!sky.empty()) engine::RenderSettings::SetSkybox(sky);
}

}  // namespace game
