/*
 * One process-wide flag starts true unless NDEBUG is defined; the test setter overrides it until
 * the reset restores that default.
 */
#include "game/core/DeveloperTools.h"

namespace game::DeveloperTools {

namespace {
#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif
bool enabled = kDebugBuild;
}  // namespace

bool Enabled() { return enabled; }
void SetEnabledForTests(bool on) { enabled = on; }
void ResetForTests() { enabled = kDebugBuild; }

}  // namespace game::DeveloperTools
