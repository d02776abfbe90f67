/*
 * Wraps operations that take a number, a bool or a text into the one std::any form that visitors
 * receive, and converts the argument at each call. The member function overloads in the header for
 * these types end up here.
 */
#include "engine/core/Describe.h"

#include <cmath>

#include "engine/core/Object.h"

namespace engine {

// Tests the prototype, not the name: a reference that is named but has no prototype counts as
// false.
TemplateRef::operator bool() const { return static_cast<bool>(prototype); }

namespace {
// Buttons and messages pass ints, floats, bools and texts; numbers convert between kinds.
bool AsDouble(const std::any& a, double& out) {
  // any_cast matches exact types only, hence one try for each kind. On failure `out` is untouched,
  // so callers set it to 0 first.
  if (auto* i = std::any_cast<int>(&a)) return out = *i, true;
  if (auto* f = std::any_cast<float>(&a)) return out = *f, true;
  if (auto* d = std::any_cast<double>(&a)) return out = *d, true;
  if (auto* b = std::any_cast<bool>(&a)) return out = *b ? 1 : 0, true;
  return false;
}
}  // namespace

void Describer::Op(const char* name, std::function<void(int)> fn) {
  if (!TakesOperations()) return;
  Op(name, ArgType::Int, Operation([fn](const std::any& a) {
       double d = 0;
       AsDouble(a, d);
       // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3, where a bare cast
       // would give 2.
       fn(static_cast<int>(std::lround(d)));
     }));
}
void Describer::Op(const char* name, std::function<void(float)> fn) {
  if (!TakesOperations()) return;
  Op(name, ArgType::Float, Operation([fn](const std::any& a) {
       double d = 0;
       AsDouble(a, d);
       fn(static_cast<float>(d));
     }));
}
void Describer::Op(const char* name, std::function<void(bool)> fn) {
  if (!TakesOperations()) return;
  Op(name, ArgType::Bool, Operation([fn](const std::any& a) {
       double d = 0;
       AsDouble(a, d);
       fn(d != 0);
     }));
}
void Describer::Op(const char* name, std::function<void(const std::string&)> fn) {
  if (!TakesOperations()) return;
  Op(name, ArgType::Text, Operation([fn](const std::any& a) {
       // Numbers are not turned into text: an argument of any other type calls the operation with
       // an empty string.
       if (auto* s = std::any_cast<std::string>(&a))
         fn(*s);
       else if (auto* c = std::any_cast<const char*>(&a))
         fn(*c);
       else
         fn({});
     }));
}

}  // namespace engine
