/*
 * Keeps one attempt's counters and mirrors each figure in up to three labels. The reporting
 * methods update a field and pass its text to Show. Coins and diamonds come from the settings
 * store and outlive the level, while kills, shots, time and health are held only by this
 * component. LevelStars reads the shot counts and health through the static instance, which Awake
 * sets.
 */
#include "game/level/Statistics.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"

namespace game {

engine::Ref<Statistics> Statistics::instance;

void Statistics::Describe(engine::Describer& d) {
  d.Field("myscore", myscore);
  d.Field("scores", scores);
  d.Field("scores1", scores1);
  d.Field("scores2", scores2);
  d.Field("KillEnemyCount", KillEnemyCount);
  d.Field("KilledEnemies", KilledEnemies);
  d.Field("KilledEnemies1", KilledEnemies1);
  d.Field("KilledEnemies2", KilledEnemies2);
  d.Field("Dimaoondscore", Dimaoondscore);
  d.Field("Diamonndcurrentscore", Diamonndcurrentscore);
  d.Field("DiamondScore", DiamondScore);
  d.Field("DiamondScore1", DiamondScore1);
  d.Field("DiamondScore2", DiamondScore2);
  d.Field("dimaonds", dimaonds);
  d.Field("BulletsCountss", BulletsCountss);
  d.Field("BulletText", BulletText);
  d.Field("BulletText1", BulletText1);
  d.Field("BulletText2", BulletText2);
  d.Field("MissilesCountss", MissilesCountss);
  d.Field("MissilesText", MissilesText);
  d.Field("MissilesText1", MissilesText1);
  d.Field("MissilesText2", MissilesText2);
  d.Field("TimerCount", TimerCount);
  d.Field("TimerText", TimerText);
  d.Field("TimerText1", TimerText1);
  d.Field("TimerText2", TimerText2);
  d.Field("health", health);
  d.Field("HealthText", HealthText);
  d.Field("HealthText1", HealthText1);
  d.Field("HealthText2", HealthText2);
  d.Op("CoinScore", this, &Statistics::CoinScore);
  d.Op("Diamondsadd", this, &Statistics::Diamondsadd);
  d.Op("killingEnemies", this, &Statistics::killingEnemies);
  d.Op("BulletsCount", this, &Statistics::BulletsCount);
  d.Op("MissilesCount", this, &Statistics::MissilesCount);
  d.Op("Time", this, &Statistics::Time);
  d.Op("Healthh", this, &Statistics::Healthh);
}

void Statistics::Awake() { instance = this; }

// This does more than fill labels: Diamondsadd pays out, so running it again pays again.
void Statistics::Start() {
  CoinScore();
  Diamondsadd();
}

// Only reads the coin total; the paying is done in ScoreScript.
void Statistics::CoinScore() {
  myscore = engine::SettingsStore::Get().GetInt(Keys::Score, 0);
  Show(scores, scores1, scores2, std::to_string(myscore));
}

// Paid on every start of a level, replays included.
void Statistics::Diamondsadd() {
  auto& store = engine::SettingsStore::Get();
  int r = engine::Random::Range(500, 1500);
  // With 2000 stored and a draw of 700, the store and the labels get 2700.
  Dimaoondscore = store.GetInt(Keys::Diamond, 0) + r;
  Diamonndcurrentscore = r;
  store.SetInt(Keys::Diamond, Dimaoondscore);
  dimaonds = store.GetInt(Keys::Diamond, 0);
  Show(DiamondScore, DiamondScore1, DiamondScore2, std::to_string(Dimaoondscore));
  // Like the coin reward in ScoreScript, the grant is held only for the length of the call.
  Diamonndcurrentscore = 0;
}

void Statistics::killingEnemies() {
  KillEnemyCount += 1;
  // Reads the coins again so that the coin labels move with the kill; a reward stored after this
  // call is not in them yet.
  CoinScore();
  Show(KilledEnemies, KilledEnemies1, KilledEnemies2, std::to_string(KillEnemyCount));
}

void Statistics::BulletsCount() {
  BulletsCountss += 1;
  Show(BulletText, BulletText1, BulletText2, std::to_string(BulletsCountss));
}

void Statistics::MissilesCount() {
  MissilesCountss += 1;
  Show(MissilesText, MissilesText1, MissilesText2, std::to_string(MissilesCountss));
}

// Shown as plain seconds, so 75 reads "75" and not minutes and seconds.
void Statistics::Time(int sec) {
  TimerCount = sec;
  Show(TimerText, TimerText1, TimerText2, std::to_string(sec));
}

void Statistics::Healthh(float life) {
  // Stored as given, neither clamped nor rounded; LevelStars compares this value with its Health
  // goal, so it has to be a percentage.
  health = life;
  Show(HealthText, HealthText1, HealthText2, HealthLabel(life));
}

// The fraction is kept: 62.5 becomes "62.5%".
std::string Statistics::HealthLabel(float life) { return fmt::format("{}%", life); }

void Statistics::Show(engine::Ref<engine::Text>& a, engine::Ref<engine::Text>& b, engine::Ref<engine::Text>& c,
                      const std::string& text) {
  // Looping over pointers reaches the caller's own references without copying them; unset labels
  // are skipped, so a figure may have fewer than three.
  for (engine::Ref<engine::Text>* t : {&a, &b, &c})
    if (*t) (*t)->SetText(text);
}

}  // namespace game
