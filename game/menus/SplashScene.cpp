/*
 * Starts with the privacy panel up and the loading object hidden; agreee turns the loading object
 * on and leaves the scene change to a coroutine.
 */
#include "game/menus/SplashScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Platform.h"
#include "game/core/SceneNames.h"

namespace game {

void SplashScene::Describe(engine::Describer& d) {
  d.Field("privacy", privacy);
  d.Field("loading", loading);
  d.Op("agreee", this, &SplashScene::agreee);
}

void SplashScene::Start() {
  if (privacy) privacy->SetActive(true);
  if (loading) loading->SetActive(false);
}

void SplashScene::agreee() {
  if (loading) loading->SetActive(true);
  engine::Services::StartBusyIndicator();
  StartCoroutine(lateStart(), "lateStart");
}

engine::Routine SplashScene::lateStart() {
  // Gives the loading object two seconds on screen before the scene change is asked for.
  co_await engine::WaitForSeconds(2.0f);
  engine::SceneManager::LoadScene(std::string(SceneNames::VornalMainMenu));
}

}  // namespace game
