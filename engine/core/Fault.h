#pragma once
// Faults in game code: an exception thrown by a component's hook, operation or routine
// costs that call only. It is logged once as one error line naming the object, the
// component and the hook, handed to the crash reporter, and the frame goes on.
// A content error is not a fault of the code: it goes on up to the main loop, which
// stops with its message as before.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

struct Fault {
  std::string object;     // "/Root/Child"
  std::string component;  // type name
  std::string hook;       // "Update", an operation's name, "routine Flash"
  std::string what;
};

namespace Faults {
// The crash reporter's hook point: sees each fault the first time it happens in a run.
using Reporter = std::function<void(const Fault&)>;
void SetReporter(Reporter reporter);
// Logs and reports an exception caught from `hook` of `c`; a content error is thrown on.
void Caught(const Component& c, std::string_view hook, std::exception_ptr error);
// Faults contained this run, repeats included.
std::size_t Count();
void ResetForTests();
}  // namespace Faults

// Runs one hook of `c`, containing what it throws.
template <class F>
void Contain(const Component& c, std::string_view hook, F&& f) {
  try {
    f();
  } catch (...) {
    Faults::Caught(c, hook, std::current_exception());
  }
}

}  // namespace engine
