/*
 * Pays random coins into the stored total and shows that total in a label. NewRandomObject swaps
 * the visible pop-up and then calls Coinsadd, which does the paying and can also be called alone.
 * The settings store is the authority: score is only a copy, read again every frame.
 */
#include "game/level/ScoreScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Keys.h"

namespace game {

engine::Ref<ScoreScript> ScoreScript::instance;

void ScoreScript::Describe(engine::Describer& d) {
  d.Field("scoreobjects", scoreobjects);
  d.Field("curentindex", curentindex);
  d.Field("score", score);
  d.Field("currentscore", currentscore);
  d.Field("textScore", textScore);
  d.Op("NewRandomObject", this, &ScoreScript::NewRandomObject);
  d.Op("Coinsadd", this, &ScoreScript::Coinsadd);
}

void ScoreScript::Start() {
  instance = this;
  score = engine::SettingsStore::Get().GetInt(Keys::Score, 0);
  ShowScore();
}

void ScoreScript::Update() {
  score = engine::SettingsStore::Get().GetInt(Keys::Score, 0);
  ShowScore();
}

void ScoreScript::NewRandomObject() {
  int count = static_cast<int>(scoreobjects.size());
  if (count == 0) {
    engine::Log::WarnOnce("ScoreScript.scoreobjects", "ScoreScript: no pop-up objects in scoreobjects; coins paid without one");
  } else {
    int r = engine::Random::Range(0, count);
    // Hiding comes before showing because the draw may pick the same index again; in the other
    // order that pop-up would end up hidden.
    if (curentindex >= 0 && curentindex < count && scoreobjects[curentindex]) scoreobjects[curentindex]->SetActive(false);
    curentindex = r;
    if (scoreobjects[r]) scoreobjects[r]->SetActive(true);
  }
  Coinsadd();
}

// Adds to the stored total as it is now, so a grant written since the last frame is kept.
void ScoreScript::Coinsadd() {
  auto& store = engine::SettingsStore::Get();
  int a = engine::Random::Range(100, 200);
  // A stored 500 and a draw of 150 give 650.
  score = store.GetInt(Keys::Score, 0) + a;
  currentscore = a;
  ShowScore();
  store.SetInt(Keys::Score, score);
  // The reward is held only while this call runs.
  currentscore = 0;
}

void ScoreScript::ShowScore() {
  if (textScore) textScore->SetText(std::to_string(score));
}

}  // namespace game
