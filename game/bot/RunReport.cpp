/*
 * Latches the first decisive outcome of a run with its time, and turns that and the current game
 * figures into JSON. Frame has to run throughout, since the start and the decision are stamped
 * with the time of the call that notices them.
 */
#include "game/bot/RunReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/prefs/SettingsStore.h"
#include "game/core/Keys.h"
#include "game/level/GameManager.h"
#include "game/level/LevelStars.h"
#include "game/level/Statistics.h"

namespace game {

// When both flags are first seen set in the same call the run counts as Over, because Complete
// requires isOver to be false.
void RunReport::Frame() {
  auto& flow = GameManager::instance;
  if (!flow) return;
  double now = engine::Time::time();
  if (!started_) {
    started_ = true;
    startTime_ = now;
  }
  if (decided()) return;
  // The first of the two outcomes asked for decides; the later one only sets its flag.
  if (flow->isCompleted && !flow->isOver) outcome_ = Outcome::Complete;
  else if (flow->isOver) outcome_ = Outcome::Over;
  if (decided()) decidedAt_ = now;
}

std::string RunReport::Json() const {
  auto& store = engine::SettingsStore::Get();
  nlohmann::json j;
  j["level"] = store.GetInt(Keys::Level, 1);
  j["outcome"] = outcome_ == Outcome::Complete ? "complete" : outcome_ == Outcome::Over ? "over" : "undecided";
  // An undecided run is timed up to now.
  double end = decided() ? decidedAt_ : engine::Time::time();
  // Rounded to hundredths: 12.346 becomes 1234.6, then 1235, then 12.35.
  j["time"] = started_ ? std::round((end - startTime_) * 100.0) / 100.0 : 0.0;
  auto& stats = Statistics::instance;
  j["kills"] = stats ? stats->KillEnemyCount : 0;
  j["shots"] = stats ? stats->BulletsCountss + stats->MissilesCountss : 0;
  j["hits"] = LevelStars::instance ? LevelStars::instance->hits() : 0;
  j["health"] = stats ? std::round(stats->health * 10.0) / 10.0 : 0.0;
  j["coins"] = store.GetInt(Keys::Score, 0);
  j["stars"] = outcome_ == Outcome::Complete && LevelStars::instance ? LevelStars::instance->Award() : 0;
  return j.dump();
}

}  // namespace game
