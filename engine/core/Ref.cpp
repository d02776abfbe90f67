#include "engine/core/Ref.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// Never destroyed: objects held by other statics (class-wide records) are freed at exit
// after this file's statics would be.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);  // slot 0 stays empty
  return *slots;
}
std::vector<std::uint32_t>& FreeSlots() {
  static auto* free = new std::vector<std::uint32_t>;
  return *free;
}
}  // namespace

std::uint32_t ObjectTable::Add(Object* o, std::uint32_t& generation) {
  auto& slots = Slots();
  std::uint32_t index;
  if (!FreeSlots().empty()) {
    index = FreeSlots().back();
    FreeSlots().pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = o;
  generation = slots[index].generation;
  return index;
}

void ObjectTable::Remove(std::uint32_t index) {
  auto& slot = Slots()[index];
  slot.object = nullptr;
  ++slot.generation;
  FreeSlots().push_back(index);
}

Object* ObjectTable::Lookup(std::uint32_t index, std::uint32_t generation) {
  auto& slots = Slots();
  if (index >= slots.size()) return nullptr;
  const Slot& s = slots[index];
  return s.generation == generation ? s.object : nullptr;
}

Object::Object() { slot_ = ObjectTable::Add(this, generation_); }
Object::~Object() { ObjectTable::Remove(slot_); }

}  // namespace engine
