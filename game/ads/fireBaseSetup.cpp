/*
 * Starts two things side by side: a dependency check that sets app when it passes, and a coroutine
 * that enables CrashlyticsInit after a delay. Neither waits for the other.
 */
#include "game/ads/fireBaseSetup.h"

#include "engine/core/Log.h"
#include "engine/services/RemoteConfigClient.h"
#include "game/ads/CrashlyticsInit.h"

namespace game {

void fireBaseSetup::Start() {
  // The check answers later, so the callback tests this reference before it writes app.
  engine::Ref<fireBaseSetup> self = this;
  engine::Dependencies::CheckAndFixDependenciesAsync([self](int status) {
    if (status != engine::Dependencies::kAvailable) {
      engine::Log::Errorf("fireBaseSetup: the services' dependencies are not available (status {})", status);
      return;
    }
    if (self) self->app = true;
  });
  StartCoroutine(CrashlyticsLater(), "CrashlyticsLater");
}

engine::Routine fireBaseSetup::CrashlyticsLater() {
  co_await engine::WaitForSeconds(2.0f);
  OnCrashlytics();
}

void fireBaseSetup::OnCrashlytics() {
  if (auto* crash = gameObject().GetComponent<CrashlyticsInit>()) crash->SetEnabled(true);
  engine::Log::Info("rash List ON");
}

}  // namespace game
