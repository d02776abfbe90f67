/*
 * Forwards window and application events to the parts that react to them. The engine calls one
 * ServicesSystem object, which turns minimising and mobile background events into the same
 * background notice, passes focus on, and stops the busy indicator when a scene unloads.
 */
#include "engine/services/Services.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/services/Adverts.h"
#include "engine/services/AppNotices.h"
#include "engine/services/ConsentPanel.h"
#include "engine/services/Platform.h"
#include "engine/services/PlatformOverlay.h"

namespace engine {
namespace {

class ServicesSystem : public System {
 public:
  void OnEvent(const SDL_Event& e) override {
    switch (e.type) {
      case SDL_APP_WILLENTERBACKGROUND:
        AppNotices::SetBackground(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        AppNotices::SetBackground(false);
        break;
      case SDL_WINDOWEVENT:
        // The window sub-event is read only under SDL_WINDOWEVENT, because other event types fill
        // the union differently.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) AppNotices::SetBackground(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) AppNotices::SetBackground(false);
        break;
      default:
        break;
    }
  }
  void FocusChanged(bool focused) override { AppNotices::SetFocus(focused); }
  void SceneUnloaded() override { Services::StopBusyIndicator(); }
};

}  // namespace

void RegisterServices() {
  RegisterComponent<PlatformOverlay>();
  RegisterComponent<ConsentPanel>();
  Ads::RegisterAdverts();
  static ServicesSystem system;
  // Repeated calls must not add the system twice; it is static because the engine is handed its
  // address.
  static bool added = false;
  if (added) return;
  added = true;
  Engine::AddSystem(&system);
}

}  // namespace engine
