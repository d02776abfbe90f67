#pragma once
// Settings of the build that players see: the web links the menu opens and the text
// it shares. They live in content/build-settings.json, never in remote values.
#include <string>
#include <vector>

namespace game {

struct BuildSettings {
  std::string moreGamesLink;
  std::string privacyPolicyLink;
  std::string storeLink;
  std::string shareSubject;
  std::string shareBody;

  // Read once per run; a missing or malformed file leaves the fields empty (the links
  // are then refused) and is logged once, naming the file and the field.
  static const BuildSettings& Get();
  // Every problem with the file, one line each (the content check).
  static std::vector<std::string> Problems();
  // Read again on the next Get (tests that change the content folder).
  static void Forget();
};

}  // namespace game
