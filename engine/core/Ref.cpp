/*
 * Keeps the slot table that tells whether an object still exists. An Object takes a slot when
 * constructed and gives it back when destroyed, and the slot's generation moves on at that moment.
 * Handles holding the old number then look up as null, even after the slot goes to another object.
 */
#include "engine/core/Ref.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace engine {
namespace {
std::vector<std::uint32_t>& FreeSlots() {
  static auto* free = new std::vector<std::uint32_t>;
  return *free;
}
}  // namespace

std::uint32_t ObjectTable::Add(Object* o, std::uint32_t& generation) {
  // Never freed: objects held by other statics (class-wide records) go at exit after this
  // file's statics would. Slot 0 stays empty.
  std::uint32_t index;
  if (!FreeSlots().empty()) {
    index = FreeSlots().back();
    FreeSlots().pop_back();
  } else {
    if (size_ == 0) size_ = 1;
    if (size_ >= capacity_) {
      std::uint32_t grown = std::max<std::uint32_t>(1024, capacity_ * 2);
      auto* bigger = static_cast<Slot*>(std::malloc(sizeof(Slot) * grown));
      if (!bigger) throw std::bad_alloc();
      // malloc gives raw memory, so the slots are constructed before the copy assigns over the
      // used ones.
      std::uninitialized_fill(bigger, bigger + grown, Slot{});
      if (slots_) std::copy(slots_, slots_ + size_, bigger);
      std::free(slots_);
      slots_ = bigger;
      capacity_ = grown;
    }
    index = size_++;
  }
  slots_[index].object = o;
  // Handed back so that the object's handles carry the number Lookup compares.
  generation = slots_[index].generation;
  return index;
}

void ObjectTable::Remove(std::uint32_t index) {
  Slot& slot = slots_[index];
  slot.object = nullptr;
  ++slot.generation;
  FreeSlots().push_back(index);
}

Object::Object() { slot_ = ObjectTable::Add(this, generation_); }
Object::~Object() { ObjectTable::Remove(slot_); }

}  // namespace engine
