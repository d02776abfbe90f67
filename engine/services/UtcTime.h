#pragma once
// The UTC calendar text of a time, for service files and log lines.
#include <ctime>
#include <string>

namespace engine {

// `format` as for std::strftime; the result is at most 63 characters.
std::string UtcText(std::time_t t, const char* format);

}  // namespace engine
