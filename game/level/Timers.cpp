/*
 * Counts the attempt down in whole seconds and ends it once the count passes zero. LooseTime only
 * lowers timess; Update reads it every frame, hands it to Statistics, paints the label and, when
 * it is negative, marks EnemyLeft and calls GameOver.
 */
#include "game/level/Timers.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/level/EnemyLeft.h"
#include "game/level/GameManager.h"
#include "game/level/Statistics.h"

namespace game {

engine::Ref<Timers> Timers::instance;

void Timers::Describe(engine::Describer& d) {
  d.Field("Timess", Timess);
  d.Field("timess", timess);
}

void Timers::Start() {
  instance = this;
  if (Timess) calm_ = Timess->color;
  StartCoroutine(LooseTime(), "LooseTime");
}

engine::Routine Timers::LooseTime() {
  co_await engine::WaitForSeconds(1.0f);
  // The loop has no exit of its own: Update stops it by name, so that name must match the one
  // given in Start. From 120, the count is -1 after 121 waits.
  for (;;) {
    timess -= 1;
    co_await engine::WaitForSeconds(1.0f);
  }
}

// The clock shows 0 for a whole second before the game ends.
void Timers::Update() {
  if (Statistics::instance)
    Statistics::instance->Time(timess);
  else
    engine::Log::WarnOnce("Timers.Statistics", "Timers: no live Statistics; the time left is not reported");
  if (Timess) {
    Timess->SetText(Label(timess));
    Timess->color = timess <= kHurrySeconds ? engine::Color{0.94f, 0.27f, 0.27f, calm_.a} : calm_;
  }
  if (timess >= 0) return;
  StopCoroutine("LooseTime");
  // Back at 0 with the routine stopped, later frames return at the test above, so GameOver is not
  // called again.
  timess = 0;
  if (EnemyLeft::instance)
    EnemyLeft::instance->isComp = true;
  else
    engine::Log::Warn("Timers: no live EnemyLeft to mark the attempt decided");
  if (GameManager::instance)
    GameManager::instance->GameOver();
  else
    engine::Log::Warn("Timers: no live GameManager; time is up but the game does not end");
}

// Update also passes -1, which the clamp shows as "0:00"; 65 splits into 1 and 5, padded to
// "1:05".
std::string Timers::Label(int seconds) {
  if (seconds < 0) seconds = 0;
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

void Timers::Validate(engine::GameObject& g, std::vector<std::string>& errors) {
  for (Timers* t : g.GetComponents<Timers>())
    if (!t->Timess) errors.push_back(fmt::format("{}: Timers.Timess: not set", g.Path()));
}

}  // namespace game
