/*
 * Turns on the reporting of uncaught exceptions as fatal, but only once the dependency check calls
 * back with kAvailable; any other status is logged and the setting is left alone.
 */
#include "game/ads/CrashlyticsInit.h"

#include "engine/core/Log.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/RemoteConfigClient.h"

namespace game {

engine::Ref<CrashlyticsInit> CrashlyticsInit::instance;

void CrashlyticsInit::Start() {
  instance = this;
  engine::Dependencies::CheckAndFixDependenciesAsync([](int status) {
    if (status != engine::Dependencies::kAvailable) {
      engine::Log::Errorf("CrashlyticsInit: the services' dependencies are not available (status {})", status);
      return;
    }
    engine::CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
  });
}

}  // namespace game
