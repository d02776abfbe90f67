#pragma once
// Numbers as the HUD and the statistics show them.
#include <spdlog/fmt/fmt.h>

#include <string>

namespace game {

// The plain decimal form of a float: 100 -> "100", 62.5 -> "62.5"; at most seven
// significant digits.
inline std::string DecimalText(float v) { return fmt::format("{:.7g}", v); }

}  // namespace game
