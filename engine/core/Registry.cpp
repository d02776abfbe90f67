#include "engine/core/Registry.h"

#include <map>

namespace engine::Registry {
namespace {
struct Entry {
  Factory factory;
  int order = 0;
};
std::map<std::string, Entry, std::less<>>& Table() {
  static std::map<std::string, Entry, std::less<>> table;
  return table;
}
}  // namespace

void Add(std::string_view name, Factory factory, int executionOrder) {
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
