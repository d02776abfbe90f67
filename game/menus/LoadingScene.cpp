#include "game/menus/LoadingScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/SceneNames.h"

namespace game {

void LoadingScene::Describe(engine::Describer& d) {
  d.Field("LoadingBar", LoadingBar);
  d.Field("timetoWait", timetoWait);
  d.Field("value", value);
}

void LoadingScene::Start() {
  // A pause in the scene before may have left the clock stopped.
  engine::Time::SetTimeScale(1.0f);
  StartCoroutine(Loadding(), "Loadding");
}

void LoadingScene::Update() {
  engine::Log::Debugf("{}", value);
  if (value == 1.0f) {
    engine::Log::Info("Agya");
    engine::SceneManager::LoadScene(std::string(SceneNames::VornalGamePlay));
  }
}

// Ends by itself after the last step: it is the component's only routine.
engine::Routine LoadingScene::Loadding() {
  co_await engine::WaitForSeconds(timetoWait);
  for (int i = 0; i < 9; ++i) {
    if (!LoadingBar) co_return;
    LoadingBar->SetFillAmount(value);
    value *= 2.0f;
    co_await engine::WaitForSeconds(timetoWait);
  }
  if (!LoadingBar) co_return;
  LoadingBar->SetFillAmount(value);
  value = 1.0f;
}

}  // namespace game
