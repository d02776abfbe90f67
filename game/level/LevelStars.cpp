/*
 * Counts the player's hits during an attempt and polls every frame for the win. Once GameManager
 * has the level completed and not over, Award gathers the figures, checks them against the goals,
 * fills the labels and stores an improved rating. Later calls return the settled rating without
 * doing any of it again.
 */
#include "game/level/LevelStars.h"

#include <algorithm>

#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"
#include "game/core/Tags.h"
#include "game/level/GameManager.h"
#include "game/level/Statistics.h"
#include "game/level/Timers.h"

namespace game {

engine::Ref<LevelStars> LevelStars::instance;

void LevelStars::Describe(engine::Describer& d) {
  d.Field("TimeLeft", TimeLeft);
  d.Field("Accuracy", Accuracy);
  d.Field("Health", Health);
  d.Field("Rating", Rating);
  d.Field("Goals", Goals);
}

void LevelStars::Awake() { instance = engine::Ref<LevelStars>(this); }

// The rating is settled the frame the level is won, before any panel reads it.
void LevelStars::Update() { Award(); }

LevelStars::GoalsMet LevelStars::Check(const Figures& f) const {
  GoalsMet g;
  g.time = f.secondsLeft >= TimeLeft;
  // With no shots fired the goal is missed, which also avoids dividing by zero. 5 hits in 20 shots
  // give 25, just enough for the default goal.
  g.accuracy = f.shots > 0 && 100.0f * float(f.hits) / float(f.shots) >= Accuracy;
  g.health = f.health >= Health;
  return g;
}

LevelStars::Figures LevelStars::Current() const {
  // A figure whose source is absent stays at 0.
  Figures f;
  f.hits = hits_;
  if (Statistics::instance) {
    f.shots = Statistics::instance->BulletsCountss + Statistics::instance->MissilesCountss;
    f.health = Statistics::instance->health;
  }
  if (Timers::instance) f.secondsLeft = std::max(0, Timers::instance->timess);
  return f;
}

int LevelStars::Award() {
  // Stars gives at least 1, so 0 can stand for "not rated yet".
  if (awarded_) return awarded_;
  auto& flow = GameManager::instance;
  if (!flow || !flow->isCompleted || flow->isOver) return 0;
  GoalsMet met = Check(Current());
  awarded_ = Stars(met);
  if (Rating) Rating->text = StarsText(awarded_);
  if (Goals) Goals->text = GoalsText(met);
  auto& store = engine::SettingsStore::Get();
  std::string key = Key(store.GetInt(Keys::Level, 1));
  // A replay can only raise the stored rating: 2 stars after an earlier 3 leave the 3.
  if (store.GetInt(key, 0) < awarded_) store.SetInt(key, awarded_);
  return awarded_;
}

void LevelStars::CountHit(const engine::GameObject* shooter) {
  if (instance && shooter && shooter->CompareTag(Tags::Player)) ++instance->hits_;
}

std::string LevelStars::StarsText(int stars) {
  std::string out;
  // Earned stars only: the panel lays them over a dim row of three.
  for (int i = 0; i < stars; ++i) out += "\u2605";
  return out;
}

std::string LevelStars::GoalsText(const GoalsMet& g) {
  auto mark = [](bool met) { return met ? " \u2713" : " \u00d7"; };
  return std::string("TIME") + mark(g.time) + "   AIM" + mark(g.accuracy) + "   HULL" + mark(g.health);
}

std::string LevelStars::Key(int level) { return "stars" + std::to_string(level); }

}  // namespace game
