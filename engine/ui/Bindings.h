#pragma once
// Operations of components bound by name in content, as a button's click or a
// slider's change calls them. Authored as two lists of the same length: the target
// objects, and calls written "Component.Operation" or "Component.Operation(arg)",
// where arg is a constant int, float, bool or text. "GameObject.SetActive(true)"
// shows or hides the target itself. A call without a constant passes the widget's
// own value (a slider's float, a toggle's bool).
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct BoundCall {
  Ref<GameObject> target;
  std::string component;
  std::string operation;
  std::string argument;  // as written, without the brackets
  bool hasArgument = false;
};

// Splits "Component.Operation(arg)"; false when it is not of that shape.
bool ParseCall(const std::string& text, BoundCall& out);

// Calls every binding in order; `value` goes to calls without a constant.
void InvokeBindings(const std::vector<Ref<GameObject>>& targets, const std::vector<std::string>& calls,
                    const std::any& value = {});

// The problem with one binding, or empty. `valueType` is the kind of value the
// widget passes (None for a button).
std::string CheckBinding(GameObject* target, const std::string& call, ArgType valueType);

// Runtime listeners, added and removed by code (not kept in scene files).
class UiEvent {
 public:
  void AddListener(std::function<void(const std::any&)> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke(const std::any& value = {}) const;

 private:
  std::vector<std::function<void(const std::any&)>> listeners_;
};

}  // namespace engine
