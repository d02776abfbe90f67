#pragma once
// Developer helpers (the test level, time-scale keys, the tap counter) work only in
// debug builds; tests switch them on to check them in any build.
namespace game::DeveloperTools {

bool Enabled();
void SetEnabledForTests(bool on);
void ResetForTests();

}  // namespace game::DeveloperTools
