#pragma once
// Handles to scene objects and components. A handle reads empty once its object
// is destroyed, so nothing can dangle across frames.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Every live object and component has a slot; a slot's generation changes when it is freed.
class ObjectTable {
 public:
  static std::uint32_t Add(Object* o, std::uint32_t& generation);
  static void Remove(std::uint32_t index);
  // Here, not in the source: handles are read millions of times a run.
  static Object* Lookup(std::uint32_t index, std::uint32_t generation) {
    if (index >= size_) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  // Set before any object is made (constant-initialised), grown by Add.
  static inline Slot* slots_ = nullptr;
  static inline std::uint32_t size_ = 0;
  static inline std::uint32_t capacity_ = 0;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();
  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return generation_; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

struct RefBase {
  std::uint32_t index = 0;  // 0 is the empty handle
  std::uint32_t generation = 0;
  Object* object() const { return index ? ObjectTable::Lookup(index, generation) : nullptr; }
  void Set(const Object* o) {
    index = o ? o->slot() : 0;
    generation = o ? o->generation() : 0;
  }
  void Reset() { index = generation = 0; }
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* o) { Set(o); }
  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
};

}  // namespace engine
