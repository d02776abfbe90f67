#include "engine/services/Services.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/services/AppNotices.h"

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
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) AppNotices::SetBackground(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) AppNotices::SetBackground(false);
        break;
      default:
        break;
    }
  }
  void FocusChanged(bool focused) override { AppNotices::SetFocus(focused); }
};

}  // namespace

void RegisterServices() {
  static ServicesSystem system;
  static bool added = false;
  if (added) return;
  added = true;
  Engine::AddSystem(&system);
}

}  // namespace engine
