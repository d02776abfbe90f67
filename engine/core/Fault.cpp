#include "engine/core/Fault.h"

#include <set>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {
Faults::Reporter& TheReporter() {
  static Faults::Reporter reporter;
  return reporter;
}
std::set<std::string, std::less<>>& Seen() {
  static std::set<std::string, std::less<>> seen;
  return seen;
}
std::size_t count = 0;

std::string Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}
}  // namespace

void Faults::SetReporter(Reporter reporter) { TheReporter() = std::move(reporter); }

void Faults::Caught(const Component& c, std::string_view hook, std::exception_ptr error) {
  Fault fault{c.gameObject().Path(), c.TypeName(), std::string(hook), Describe(error)};
  ++count;
  // A hook that throws every frame is told once, not sixty times a second.
  if (!Seen().insert(fault.object + "\n" + fault.component + "\n" + fault.hook).second) return;
  Log::Errorf("{}: {}.{} threw: {}; that call ends, the game goes on", fault.object, fault.component, fault.hook,
              fault.what);
  // A reporter that fails itself must not take the game down with it.
  try {
    if (TheReporter()) TheReporter()(fault);
  } catch (...) {
  }
}

std::size_t Faults::Count() { return count; }

void Faults::ResetForTests() {
  Seen().clear();
  count = 0;
}

}  // namespace engine
