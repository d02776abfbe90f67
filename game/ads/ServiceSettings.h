#pragma once
// Where the outside services are: the remote values' URL (or a file in the data
// directory), the analytics collector, and the consent test device that debug builds
// name. They live in content/service-settings.json, never in remote values; command-line
// flags may override the first two for a run.
#include <string>
#include <vector>

namespace game {

struct ServiceSettings {
  std::string remoteConfigUrl;   // "http(s)://..." or "file:NAME"; empty: nothing is fetched
  std::string analyticsUrl;      // empty: events stay in the data directory
  std::string consentTestDeviceId;  // a UUID; used by debug builds only

  // Read once per run; a missing or malformed file leaves the fields empty, logged once.
  static const ServiceSettings& Get();
  static std::vector<std::string> Problems();
  static void Forget();
};

}  // namespace game
