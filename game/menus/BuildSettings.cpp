/*
 * Loads the JSON file into a BuildSettings and gathers a message for each problem found. Read
 * serves two callers: Get keeps the result in Cached and logs the messages, while Problems reads
 * the file afresh and returns them, leaving the cache alone.
 */
#include "game/menus/BuildSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/services/Platform.h"

namespace game {
namespace {

constexpr const char* kFile = "build-settings.json";

std::optional<BuildSettings>& Cached() {
  static std::optional<BuildSettings> cached;
  return cached;
}

BuildSettings Read(std::vector<std::string>& problems) {
  BuildSettings out;
  std::filesystem::path file = engine::Content::Resolve(kFile);
  std::string shown = engine::Content::Shown(file);
  std::ifstream in(file);
  if (!in) {
    problems.push_back(shown + ": cannot be read (missing file?)");
    return out;
  }
  // The false turns parse exceptions off: malformed text yields a discarded value, which fails the
  // object test below like an array would.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    problems.push_back(shown + ": not a JSON object");
    return out;
  }
  struct Field {
    const char* name;
    std::string BuildSettings::*value;
    bool link;
  };
  const Field fields[] = {
      {"moreGamesLink", &BuildSettings::moreGamesLink, true},
      {"privacyPolicyLink", &BuildSettings::privacyPolicyLink, true},
      {"storeLink", &BuildSettings::storeLink, true},
      {"shareSubject", &BuildSettings::shareSubject, false},
      {"shareBody", &BuildSettings::shareBody, false},
  };
  // A bad field is reported and left empty, and the loop goes on, so one mistake does not cost the
  // other settings.
  for (const Field& f : fields) {
    auto it = doc.find(f.name);
    if (it == doc.end() || !it->is_string()) {
      problems.push_back(shown + ": " + f.name + ": expected a text");
      continue;
    }
    std::string value = it->get<std::string>();
    if (f.link && !engine::Services::IsWebLink(value)) {
      problems.push_back(shown + ": " + f.name + ": \"" + value + "\" is not an http or https link");
      continue;
    }
    out.*f.value = value;
  }
  // A misspelt "storelink" gives two messages: storeLink is missing above, and the unknown name is
  // caught here.
  for (auto& [key, value] : doc.items()) {
    bool known = false;
    for (const Field& f : fields) known = known || key == f.name;
    if (!known) problems.push_back(shown + ": " + key + ": unknown field");
  }
  return out;
}

}  // namespace

const BuildSettings& BuildSettings::Get() {
  if (!Cached()) {
    std::vector<std::string> problems;
    // The result is kept even when reading failed, so later calls neither reopen the file nor
    // repeat the warnings.
    Cached() = Read(problems);
    for (auto& p : problems) engine::Log::Warn(p);
  }
  return *Cached();
}

std::vector<std::string> BuildSettings::Problems() {
  std::vector<std::string> problems;
  Read(problems);
  return problems;
}

// This destroys the cached object, so a reference from an earlier Get must not be used afterwards.
void BuildSettings::Forget() { Cached().reset(); }

}  // namespace game
