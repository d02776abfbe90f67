#pragma once
// Component types by name, with their execution order (lower runs first).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

namespace Registry {
using Factory = std::function<std::unique_ptr<Component>()>;
void Add(std::string_view name, Factory factory, int executionOrder);
std::unique_ptr<Component> Create(std::string_view name);
bool Has(std::string_view name);
int ExecutionOrder(std::string_view name);
}  // namespace Registry

template <class T>
void RegisterComponent(int executionOrder = 0) {
  Registry::Add(T::kTypeName, [] { return std::unique_ptr<Component>(new T()); }, executionOrder);
}

}  // namespace engine
