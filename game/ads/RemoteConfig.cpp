/*
 * Start sets off two separate jobs: a dependency check, which leads to the in-app defaults and to
 * enabling fireBaseSetup, and a fetch of the remote values. Both end in callbacks, and
 * FetchComplete activates the values when the client reports success.
 */
#include "game/ads/RemoteConfig.h"

#include "engine/core/Log.h"
#include "game/ads/fireBaseSetup.h"

namespace game {

engine::Ref<RemoteConfig> RemoteConfig::instance;

void RemoteConfig::Describe(engine::Describer& d) {
  d.Field("dependencyStatus", dependencyStatus);
  d.Field("isFirebaseInitialized", isFirebaseInitialized);
  d.Op("FetchDataAsync", this, &RemoteConfig::FetchDataAsync);
}

void RemoteConfig::Start() {
  // A later component leaves the first in place but still runs its own check and fetch.
  if (!instance) instance = this;
  engine::Ref<RemoteConfig> self = this;
  engine::Dependencies::CheckAndFixDependenciesAsync([self](int status) {
    if (self) self->OnDependencies(status);
  });
  // The fetch does not depend on the status the check reports.
  FetchDataAsync();
}

void RemoteConfig::OnDependencies(int status) {
  dependencyStatus = status;
  if (status != engine::Dependencies::kAvailable) {
    engine::Log::Errorf("RemoteConfig: the services' dependencies are not available (status {})", status);
    return;
  }
  // Looked up on this same game object; without one, the defaults are still set.
  if (auto* setup = gameObject().GetComponent<fireBaseSetup>()) setup->SetEnabled(true);
  engine::Ref<RemoteConfig> self = this;
  engine::RemoteConfigClient::DefaultInstance().SetDefaultsAsync({{"show_banner", "false"}, {"show_Inter", "false"}}, [self] {
    engine::Log::Info("RemoteConfig configured and ready!");
    if (self) self->isFirebaseInitialized = true;
  });
}

// Always from the server: the cache expiry is zero.
void RemoteConfig::FetchDataAsync() {
  engine::Log::Info("Fetching data...");
  engine::RemoteConfigClient::DefaultInstance().FetchAsync(std::chrono::seconds(0), &RemoteConfig::FetchComplete);
}

// Static, so it needs no living component. The task's status only chooses a log line; activation
// is decided by the client's own lastFetchStatus.
void RemoteConfig::FetchComplete(engine::TaskStatus task) {
  switch (task) {
    case engine::TaskStatus::Canceled:
      engine::Log::Info("Fetch canceled.");
      break;
    case engine::TaskStatus::Faulted:
      engine::Log::Info("Fetch encountered an error.");
      break;
    case engine::TaskStatus::Completed:
      engine::Log::Info("Fetch completed successfully!");
      break;
  }
  auto& client = engine::RemoteConfigClient::DefaultInstance();
  engine::ConfigInfo info = client.Info();
  switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success:
      // The lambda copies info, because the local one may be gone when activation calls back.
      client.ActivateAsync([info](bool) {
        engine::Log::Infof("Remote data loaded and ready (last fetch time {}).", engine::FormatTime(info.fetchTime));
      });
      break;
    case engine::LastFetchStatus::Failure:
      // Only a throttled failure has an end time to report; other failures get a general message.
      if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
        engine::Log::Info("Fetch throttled until " + engine::FormatTime(info.throttledEndTime));
      else
        engine::Log::Info("Fetch failed for unknown reason");
      break;
    case engine::LastFetchStatus::Pending:
      engine::Log::Info("Latest Fetch call still pending.");
      break;
  }
}

}  // namespace game
