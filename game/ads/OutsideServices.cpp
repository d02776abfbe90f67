/*
 * Starts crash reporting, analytics, the remote values' source and consent, in that order and all
 * with the same data directory. Stopping covers only the remote values' client and analytics.
 */
#include "game/ads/OutsideServices.h"

#include "engine/services/Analytics.h"
#include "engine/services/Consent.h"
#include "engine/services/CrashReporter.h"
#include "engine/services/Platform.h"
#include "engine/services/RemoteConfigClient.h"
#include "game/ads/ServiceSettings.h"

namespace game {

void StartOutsideServices(const std::filesystem::path& dataDir, const ServiceOverrides& overrides) {
  // Installed first, so that it is in place while the other services start.
  engine::CrashReporter::Install(dataDir);
  if (!engine::CrashReporter::OfferReportsFromEarlierRuns().empty())
    engine::Services::ShowNotice("The last flight ended in a crash: its report is in the crashes folder", 6.0f);

  const ServiceSettings& settings = ServiceSettings::Get();
  engine::Analytics::Options analytics;
  analytics.dataDir = dataDir;
  // An override wins whenever it is present, even if it holds an empty string; the settings count
  // only when none was given.
  analytics.collectorUrl = overrides.analyticsUrl.value_or(settings.analyticsUrl);
  engine::Analytics::Open(analytics);

  engine::RemoteConfigSource source;
  source.location = overrides.remoteConfigUrl.value_or(settings.remoteConfigUrl);
  source.dataDir = dataDir;
  engine::RemoteConfigClient::DefaultInstance().SetSource(source);

  engine::Consent::SetRegionEea(overrides.consentRegionEea);
  engine::Consent::Open(dataDir);
}

void StopOutsideServices() {
  engine::RemoteConfigClient::DefaultInstance().Shutdown();
  engine::Analytics::Close();
}

}  // namespace game
