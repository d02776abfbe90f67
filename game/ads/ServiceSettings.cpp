/*
 * Loads the service settings from a JSON file, checking each value and collecting a message for
 * each fault instead of stopping at the first. Get loads when the cached slot is empty, logs the
 * messages and keeps the settings; Problems reads the file afresh and leaves the slot alone;
 * Forget empties it, so that the next Get reads again. A value that fails its check leaves its own
 * field empty while the others still load.
 */
#include "game/ads/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string_view>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/services/Http.h"

namespace game {
namespace {

constexpr const char* kFile = "service-settings.json";

// Accepts an empty text, a URL that parses, or "file:" with a bare name: "file:values.json"
// passes, while "file:a/values.json" fails on the slash.
bool RemoteSourceOk(const std::string& s) {
  if (s.empty() || engine::Http::ParseUrl(s)) return true;
  if (s.rfind("file:", 0) != 0) return false;
  std::string name = s.substr(5);
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Eight, four, four, four and twelve hex digits joined by dashes. Checked by hand: building
// the equivalent std::regex cost more than the rest of reading the file.
bool UuidOk(const std::string& s) {
  if (s.empty()) return true;
  static constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
  if (s.size() != kShape.size()) return false;
  auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  // The equal lengths checked above keep both indexes in range.
  for (std::size_t i = 0; i < s.size(); ++i)
    if (kShape[i] == '-' ? s[i] != '-' : !hex(s[i])) return false;
  return true;
}

struct Loaded {
  ServiceSettings settings;
  std::vector<std::string> problems;
};

Loaded Load() {
  Loaded l;
  auto path = engine::Content::Resolve(kFile);
  std::string shown = engine::Content::Shown(path);
  std::ifstream in(path);
  if (!in) {
    l.problems.push_back(shown + ": cannot be read");
    return l;
  }
  // With exceptions turned off, bad syntax gives a discarded value. That is no object either, so
  // the next test catches both broken JSON and, say, a top-level array.
  auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    l.problems.push_back(shown + ": not a JSON object");
    return l;
  }
  // An absent key is no problem and keeps the default; out is written only once the type and the
  // check have passed.
  auto text = [&](const char* key, std::string& out, bool (*ok)(const std::string&), const char* expected) {
    if (!doc.contains(key)) return;
    if (!doc[key].is_string()) {
      l.problems.push_back(shown + ": " + key + ": expected a text");
      return;
    }
    std::string v = doc[key].get<std::string>();
    if (!ok(v)) {
      l.problems.push_back(shown + ": " + key + ": expected " + expected);
      return;
    }
    out = v;
  };
  text("remoteConfigUrl", l.settings.remoteConfigUrl, &RemoteSourceOk, "an http(s) URL or file:NAME");
  text("analyticsUrl", l.settings.analyticsUrl, [](const std::string& s) { return s.empty() || engine::Http::ParseUrl(s).has_value(); },
       "an http(s) URL");
  text("consentTestDeviceId", l.settings.consentTestDeviceId, &UuidOk, "a UUID");
  // Reports unknown keys too, so a misspelled name shows up instead of quietly leaving its field
  // empty.
  for (auto& [key, value] : doc.items())
    if (key != "remoteConfigUrl" && key != "analyticsUrl" && key != "consentTestDeviceId")
      l.problems.push_back(shown + ": " + key + ": not a service setting");
  return l;
}

std::optional<ServiceSettings>& Cached() {
  static std::optional<ServiceSettings> cached;
  return cached;
}

}  // namespace

// The reference points into the cached slot, so it must not be used after Forget.
const ServiceSettings& ServiceSettings::Get() {
  if (!Cached()) {
    Loaded l = Load();
    for (auto& p : l.problems) engine::Log::Warn(p);
    Cached() = l.settings;
  }
  return *Cached();
}

std::vector<std::string> ServiceSettings::Problems() { return Load().problems; }

void ServiceSettings::Forget() { Cached().reset(); }

}  // namespace game
