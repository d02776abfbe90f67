/*
 * Formats a time in UTC; a text over 63 characters comes back empty.
 */
#include "engine/services/UtcTime.h"

namespace engine {

std::string UtcText(std::time_t t, const char* format) {
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[64];
  std::size_t n = std::strftime(text, sizeof text, format, &utc);
  return std::string(text, n);
}

}  // namespace engine
