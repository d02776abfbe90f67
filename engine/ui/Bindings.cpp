/*
 * Turns texts such as Component.Operation(argument) into calls on game objects. ParseCall splits
 * the text, FindComponent and FindOp look up its target and argument kind, and Constant converts a
 * written argument. InvokeBindings runs these steps when an event fires and skips what does not
 * resolve, while CheckBinding takes the same steps beforehand and returns the reason a binding
 * would not work.
 */
#include "engine/ui/Bindings.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// The argument kind of a component's operation, if it has one of that name.
struct OpFinder : OperationVisitor {
  std::string_view wanted;
  bool found = false;
  // Keeps the base's other Op overloads visible, which the override below would otherwise hide.
  ArgType type = ArgType::None;
  using Describer::Op;
  void Op(const char* name, ArgType t, const Operation&) override {
    // The first operation of that name wins, and later ones leave its kind alone.
    if (!found && wanted == name) found = true, type = t;
  }
};

bool FindOp(Component& c, std::string_view op, ArgType& type) {
  OpFinder f;
  f.wanted = op;
  c.Describe(f);
  type = f.type;
  return f.found;
}

// The name must match exactly; of several components of one type, the first is used.
Component* FindComponent(GameObject& g, const std::string& type) {
  for (auto& c : g.components())
    if (type == c->TypeName()) return c.get();
  return nullptr;
}

const char* KindName(ArgType t) {
  switch (t) {
    case ArgType::Int: return "a whole number";
    case ArgType::Float: return "a number";
    case ArgType::Bool: return "true or false";
    case ArgType::Text: return "a text";
    default: return "nothing";
  }
}

// A constant argument as the operation's kind; false when it does not read as one.
bool Constant(const std::string& text, ArgType type, std::any& out) {
  try {
    std::size_t used = 0;
    switch (type) {
      // The whole text must be consumed: 12px stops after 2 of 4 characters and is refused. out
      // has been written by then, so callers must not use it after false. Text with no number, or
      // one out of range, throws and is caught below.
      case ArgType::Int: out = std::stoi(text, &used); return used == text.size();
      case ArgType::Float: out = std::stof(text, &used); return used == text.size();
      case ArgType::Bool:
        // The comma stores the bool in out and then returns true.
        if (text == "true" || text == "1") return out = true, true;
        if (text == "false" || text == "0") return out = false, true;
        return false;
      case ArgType::Text:
        // One pair of surrounding quotes is removed; the length test stops a lone quote from
        // counting as both ends.
        out = text.size() >= 2 && text.front() == '"' && text.back() == '"' ? text.substr(1, text.size() - 2) : text;
        return true;
      default: return false;
    }
  } catch (const std::exception&) {
    return false;
  }
}

bool Numeric(ArgType t) { return t == ArgType::Int || t == ArgType::Float || t == ArgType::Bool; }

}  // namespace

bool ParseCall(const std::string& text, BoundCall& out) {
  std::string s = Trim(text);
  std::size_t dot = s.find('.');
  std::size_t open = s.find('(');
  // The first dot must come before any parenthesis, so a dot inside an argument such as Open(1.5)
  // is not taken for the separator.
  if (dot == std::string::npos || dot == 0 || (open != std::string::npos && open < dot)) return false;
  out.component = s.substr(0, dot);
  out.operation = Trim(s.substr(dot + 1, open == std::string::npos ? std::string::npos : open - dot - 1));
  // Empty parentheses still count as an argument, with empty text.
  out.hasArgument = open != std::string::npos;
  out.argument.clear();
  if (out.hasArgument) {
    if (s.back() != ')') return false;
    // In Slider.SetValue(0.5) the parenthesis is at 15 of 20 characters, so 3 are taken from 16.
    // The closing parenthesis checked above keeps this length from going below zero.
    out.argument = Trim(s.substr(open + 1, s.size() - open - 2));
  }
  return !out.operation.empty();
}

void InvokeBindings(const std::vector<Ref<GameObject>>& targets, const std::vector<std::string>& calls,
                    const std::any& value) {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Calls and targets pair by index; a call with no target is skipped without a log line.
    GameObject* target = i < targets.size() ? targets[i].get() : nullptr;
    BoundCall call;
    if (!target || !ParseCall(calls[i], call)) continue;
    // SetActive belongs to the object itself, so no component lookup could find it.
    if (call.component == "GameObject" && call.operation == "SetActive") {
      std::any on = value;
      if (call.hasArgument) Constant(call.argument, ArgType::Bool, on);
      // The pointer form of any_cast gives null for a value that is not a bool, and the object is
      // then left as it is.
      if (auto* b = std::any_cast<bool>(&on)) target->SetActive(*b);
      continue;
    }
    Component* c = FindComponent(*target, call.component);
    ArgType type;
    if (!c || !FindOp(*c, call.operation, type)) {
      Log::Warn(target->Path() + ": no operation " + calls[i]);
      continue;
    }
    // The event's own value is passed on unless the binding writes a constant, which replaces it.
    std::any arg = value;
    if (call.hasArgument && !Constant(call.argument, type, arg)) continue;
    c->Invoke(call.operation, arg);
  }
}

// An empty result means the binding is usable. valueType is the kind of value the event sends,
// which matters only when the text has no argument.
std::string CheckBinding(GameObject* target, const std::string& text, ArgType valueType) {
  BoundCall call;
  if (!ParseCall(text, call)) return "'" + text + "' is not Component.Operation or Component.Operation(argument)";
  if (!target) return "'" + text + "' has no target object";
  std::any arg;
  if (call.component == "GameObject") {
    if (call.operation != "SetActive") return "'" + text + "': a GameObject offers only SetActive";
    // A written constant must read as a bool; without one, the event itself must send a bool.
    if (call.hasArgument ? !Constant(call.argument, ArgType::Bool, arg) : valueType != ArgType::Bool)
      return "'" + text + "': SetActive needs true or false";
    return {};
  }
  Component* c = FindComponent(*target, call.component);
  if (!c) return "'" + text + "': " + target->Path() + " has no component " + call.component;
  ArgType type;
  if (!FindOp(*c, call.operation, type)) return "'" + text + "': " + call.component + " has no operation " + call.operation;
  if (type == ArgType::Any) return "'" + text + "': " + call.operation + " takes a game value and cannot be bound";
  if (call.hasArgument) {
    if (type == ArgType::None) return "'" + text + "': " + call.operation + " takes no argument";
    if (!Constant(call.argument, type, arg))
      return "'" + text + "': the argument must be " + KindName(type);
    return {};
  }
  if (type == ArgType::None) return {};
  // Text pairs only with text and numbers only with numbers, where a bool counts as a number: a
  // Float event passes for an Int operation, but a Text event does not.
  if (valueType == ArgType::None || (type == ArgType::Text) != (valueType == ArgType::Text) ||
      (Numeric(type) && !Numeric(valueType)))
    return "'" + text + "': " + call.operation + " needs " + KindName(type) + " as its argument";
  return {};
}

// A listener added during the call waits for the next one, and a listener removed during it still
// runs this time.
void UiEvent::Invoke(const std::any& value) const {
  // A listener may add or remove listeners; call the ones present at the start.
  auto copy = listeners_;
  for (auto& fn : copy) fn(value);
}

}  // namespace engine
