#pragma once
// Brings the service clients up for a run and down at its end: crash reports (and the
// offer of an earlier run's), analytics, the remote values' source and consent.
#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct ServiceOverrides {
  std::optional<std::string> remoteConfigUrl;
  std::optional<std::string> analyticsUrl;
  bool consentRegionEea = false;
};

void StartOutsideServices(const std::filesystem::path& dataDir, const ServiceOverrides& overrides);
void StopOutsideServices();

}  // namespace game
