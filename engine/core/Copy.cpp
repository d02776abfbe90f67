/*
 * Copies an object tree in two passes. CopyObjects builds the new objects and components and
 * records each source part beside its copy. CopyTree then runs Describe on each source component
 * with Capture and on its copy with Apply, which hands the values over by position. The second
 * pass must wait for the first to finish, because a component may refer to a part of the tree that
 * is built after it.
 */
#include "engine/core/Copy.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Source part to its copy. A copied tree is a handful of objects and components: a list
// searched in order costs less than a tree of nodes.
using Remap = std::vector<std::pair<const Object*, const Object*>>;

// Starts from the reference as it is and changes it only when its target is in the table, so an
// empty reference or one that points outside the tree comes back unchanged.
RefBase Remapped(const RefBase& r, const Remap& remap) {
  RefBase out = r;
  if (Object* o = r.object()) {
    auto it = std::find_if(remap.begin(), remap.end(), [o](const auto& p) { return p.first == o; });
    if (it != remap.end()) out.Set(it->second);
  }
  return out;
}

// A captured field. Held in place: std::any would put a vector or colour on the heap.
using Value = std::variant<float, int, bool, std::string, Vector2, Vector3, Color, Rect, std::vector<float>,
                           std::vector<int>, std::vector<std::string>, std::vector<Vector3>, TemplateRef,
                           std::vector<TemplateRef>, AssetRef, std::vector<AssetRef>, RefBase, std::vector<RefBase>>;

// Reads every field of the source component, in Describe order.
class Capture : public Describer {
 public:
  bool TakesOperations() const override { return false; }
  // The list is the caller's, kept from one component to the next: growing it moves
  // every value held.
  Capture(const Remap& remap, std::vector<Value>& values) : values(values), remap_(remap) { values.clear(); }
  // Public so that CopyTree can pass the same list on to Apply.
  std::vector<Value>& values;

  // Each overload stores the field under its exact type. Apply asks for that same type, so a new
  // field type needs an entry in Value and an overload in both visitors.
  void Field(const char*, float& v) override { values.emplace_back(v); }
  void Field(const char*, int& v) override { values.emplace_back(v); }
  void Field(const char*, bool& v) override { values.emplace_back(v); }
  void Field(const char*, std::string& v) override { values.emplace_back(v); }
  void Field(const char*, Vector2& v) override { values.emplace_back(v); }
  void Field(const char*, Vector3& v) override { values.emplace_back(v); }
  void Field(const char*, Color& v) override { values.emplace_back(v); }
  void Field(const char*, Rect& v) override { values.emplace_back(v); }
  void Field(const char*, std::vector<float>& v) override { values.emplace_back(v); }
  void Field(const char*, std::vector<int>& v) override { values.emplace_back(v); }
  void Field(const char*, std::vector<std::string>& v) override { values.emplace_back(v); }
  void Field(const char*, std::vector<Vector3>& v) override { values.emplace_back(v); }
  void Field(const char*, TemplateRef& v) override { values.emplace_back(v); }
  void Field(const char*, std::vector<TemplateRef>& v) override { values.emplace_back(v); }
  void Field(const char*, AssetRef& v) override { values.emplace_back(v); }
  void Field(const char*, std::vector<AssetRef>& v, const char*) override { values.emplace_back(v); }
  using Describer::Field;

 protected:
  // References are redirected while they are read, so Apply needs no table. They are held as plain
  // RefBase, whatever type they refer to.
  void ObjectRef(const char*, RefBase& v, ComponentCheck) override { values.emplace_back(Remapped(v, remap_)); }
  void ObjectRefList(const char*, RefList v, ComponentCheck) override {
    // The element type is unknown here, so the list is read through the size and at functions that
    // come with it.
    std::vector<RefBase> list;
    for (std::size_t i = 0; i < v.size(v.list); ++i) list.push_back(Remapped(v.at(v.list, i), remap_));
    values.emplace_back(std::move(list));
  }

 private:
  const Remap& remap_;
};

// Writes the captured values into the copy, in the same order.
class Apply : public Describer {
 public:
  bool TakesOperations() const override { return false; }
  explicit Apply(std::vector<Value>& values) : values_(values) {}

  void Field(const char*, float& v) override { Take(v); }
  void Field(const char*, int& v) override { Take(v); }
  void Field(const char*, bool& v) override { Take(v); }
  void Field(const char*, std::string& v) override { Take(v); }
  void Field(const char*, Vector2& v) override { Take(v); }
  void Field(const char*, Vector3& v) override { Take(v); }
  void Field(const char*, Color& v) override { Take(v); }
  void Field(const char*, Rect& v) override { Take(v); }
  void Field(const char*, std::vector<float>& v) override { Take(v); }
  void Field(const char*, std::vector<int>& v) override { Take(v); }
  void Field(const char*, std::vector<std::string>& v) override { Take(v); }
  void Field(const char*, std::vector<Vector3>& v) override { Take(v); }
  void Field(const char*, TemplateRef& v) override { Take(v); }
  void Field(const char*, std::vector<TemplateRef>& v) override { Take(v); }
  void Field(const char*, AssetRef& v) override { Take(v); }
  void Field(const char*, std::vector<AssetRef>& v, const char*) override { Take(v); }
  using Describer::Field;

 protected:
  void ObjectRef(const char*, RefBase& v, ComponentCheck) override { Take(v); }
  void ObjectRefList(const char*, RefList v, ComponentCheck) override {
    // Take fills a plain list first, since the target must be resized before its elements can be
    // assigned: three captured references make it three long, and an empty list empties it.
    std::vector<RefBase> list;
    Take(list);
    v.resize(v.list, list.size());
    for (std::size_t i = 0; i < list.size(); ++i) v.at(v.list, i) = list[i];
  }

 private:
  // Matches values to fields by position alone, since names are ignored. It therefore relies on
  // Describe listing the same fields in the same order for the source and the copy.
  template <class T>
  void Take(T& v) {
    // A position past the end, or a value of another type, leaves the field as the new component
    // had it.
    if (next_ < values_.size())
      if (auto* p = std::get_if<T>(&values_[next_])) v = *p;
    // Counts up even when nothing was taken, so one mismatch does not shift the rest: the third
    // field reads values_[2] whatever happened to the first two.
    ++next_;
  }
  std::vector<Value>& values_;
  std::size_t next_ = 0;
};

// Works from the parent down. The table receives objects and components alike, as references can
// point at either; the pairs hold components only, as only they are described.
GameObject* CopyObjects(const GameObject& src, Remap& remap, std::vector<std::pair<Component*, Component*>>& pairs) {
  World& world = World::Get();
  GameObject* dst = world.NewDetached(src.name());
  remap.emplace_back(&src, dst);
  dst->SetTag(src.tag());
  dst->SetLayer(src.layer());
  dst->SetActive(src.activeSelf());
  dst->transform().SetLocalPosition(src.transform().localPosition());
  dst->transform().SetLocalRotation(src.transform().localRotation());
  dst->transform().SetLocalScale(src.transform().localScale());
  for (auto& c : src.components()) {
    // Made from the type name alone; apart from the enabled flag, its fields are filled in by the
    // second pass.
    auto made = Registry::Create(c->TypeName());
    if (!made) {
      // Keyed by type name, so a template copied many times warns once for each unregistered type.
      Log::WarnOnce(std::string("copy:") + c->TypeName(),
                    fmt::format("cannot copy component {}: its type is not registered", c->TypeName()));
      continue;
    }
    made->SetEnabled(c->enabled());
    // The new object takes over the component here and `made` is empty afterwards, so the lists
    // use the returned pointer.
    Component* copy = dst->AttachComponent(std::move(made));
    remap.emplace_back(c.get(), copy);
    pairs.emplace_back(c.get(), copy);
  }
  for (Transform* child : src.transform().children()) {
    GameObject* childCopy = CopyObjects(child->gameObject(), remap, pairs);
    childCopy->transform().SetParent(&dst->transform(), false);
  }
  return dst;
}

}  // namespace

GameObject* CopyTree(const GameObject& source) {
  Remap remap;
  std::vector<std::pair<Component*, Component*>> pairs;
  GameObject* root = CopyObjects(source, remap, pairs);
  std::vector<Value> values;
  // One buffer serves all the components, with room set aside once. A component with more than 48
  // fields still works; the list just grows.
  values.reserve(48);
  for (auto& [from, to] : pairs) {
    // Creating a Capture clears the shared list, so each component's values must be applied before
    // the next one is captured. A new Apply starts again at position 0.
    Capture capture(remap, values);
    from->Describe(capture);
    Apply apply(capture.values);
    to->Describe(apply);
  }
  return root;
}

}  // namespace engine
