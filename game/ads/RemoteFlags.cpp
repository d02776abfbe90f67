/*
 * Turns a remote text into a yes or no for a known flag. Read checks the name against kAll, asks
 * the client for the text and lets ParseBoolean judge it; a failure at each of these steps ends in
 * false, so callers have no error to handle. Nothing is kept between calls, so a newly fetched
 * value counts from the next Read on.
 */
#include "game/ads/RemoteFlags.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/RemoteConfigClient.h"

namespace game::RemoteFlags {
namespace {

// The sizes must be compared first: std::equal is given no end for b and would read past a shorter
// one.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A remote text goes into the log only shortened and with its control characters shown as '?'.
std::string Shown(std::string_view text) {
  std::string out;
  for (unsigned char c : text.substr(0, 40)) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  if (text.size() > 40) out += "...";
  return out;
}

}  // namespace

std::optional<bool> ParseBoolean(std::string_view text) {
  for (std::string_view t : {"1", "true", "t", "yes", "y", "on"})
    if (SameIgnoringCase(text, t)) return true;
  // The empty text is listed here, so a flag set to "" reads false without the warning in Read.
  for (std::string_view f : {"0", "false", "f", "no", "n", "off", ""})
    if (SameIgnoringCase(text, f)) return false;
  return std::nullopt;
}

bool Read(std::string_view flag) {
  if (std::find(kAll.begin(), kAll.end(), flag) == kAll.end()) {
    engine::Log::Warnf("remote flag {}: not one of the game's flags; read as false", flag);
    return false;
  }
  std::optional<std::string> text = engine::RemoteConfigClient::DefaultInstance().GetValue(flag);
  if (!text) return false;
  std::optional<bool> value = ParseBoolean(*text);
  if (!value) {
    engine::Log::Warnf("remote flag {}: \"{}\" is not a boolean; read as false, no advert asked for", flag, Shown(*text));
    return false;
  }
  return *value;
}

}  // namespace game::RemoteFlags
