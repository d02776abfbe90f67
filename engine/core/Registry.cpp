/*
 * Maps component type names to a factory and an execution order. The table is built on first use,
 * so registering from static initialisers works in whatever order they run.
 */
#include "engine/core/Registry.h"

#include <unordered_map>

namespace engine::Registry {
namespace {
struct Entry {
  Factory factory;
  int order = 0;
};
// Asked twice for every component a copy makes (shots, wrecks): hashed, not searched.
struct Hash {
  using is_transparent = void;
  // Together with the transparent equality, this lets find and count take a string_view without
  // building a std::string.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Map = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
Map& Table() {
  static Map table;
  return table;
}
}  // namespace

void Add(std::string_view name, Factory factory, int executionOrder) {
  // Registering a name again replaces its factory and order.
  Table()[std::string(name)] = {std::move(factory), executionOrder};
}

std::unique_ptr<Component> Create(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second.factory();
}

bool Has(std::string_view name) { return Table().count(name) > 0; }

int ExecutionOrder(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? 0 : it->second.order;
}

}  // namespace engine::Registry
