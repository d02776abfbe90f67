#pragma once
// The components of one type that are enabled on active objects, in the order they
// were enabled. The world calls OnEnable and OnDisable exactly when a component starts
// and stops being active and enabled, so a list kept by those two needs no checks when
// it is read.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
 public:
  void Add(T* item) {
    Remove(item);
    items_.push_back(item);
  }
  void Remove(T* item) { std::erase(items_, item); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace engine
