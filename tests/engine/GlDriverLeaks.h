#pragma once
// Closing a window unloads the GL driver's display library, which keeps a few bytes of
// that window's context no one can free; the leak checker, seeing no library to name,
// reports them. Under the sanitizers a test does not open a second window.
namespace gltest {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSecondWindowChecked = false;
#else
constexpr bool kSecondWindowChecked = true;
#endif

}  // namespace gltest
