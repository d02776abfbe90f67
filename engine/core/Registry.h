#pragma once
// Component types by name, with their execution order (lower runs first).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace Registry {
using Factory = std::function<std::unique_ptr<Component>()>;
void Add(std::string_view name, Factory factory, int executionOrder);
std::unique_ptr<Component> Create(std::string_view name);
bool Has(std::string_view name);
int ExecutionOrder(std::string_view name);
std::vector<std::string> Names();
}  // namespace Registry

template <class T>
void RegisterComponent(int executionOrder = 0) {
  Registry::Add(T::kTypeName, [] { return std::unique_ptr<Component>(new T()); }, executionOrder);
}

// The engine's own components (none in core beyond test helpers) are registered by each module.
void RegisterCoreComponents();

}  // namespace engine
