#pragma once
// Each component lists its authored fields and its operations once, in Describe.
// The scene loader, the copier used by Instantiate, the snapshot writer, the
// content check and SendMessage are all visitors over that one list.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;

// A template object kept out of the scene, copied into it with Instantiate.
struct TemplateRef {
  std::string name;
  Ref<GameObject> prototype;
  explicit operator bool() const;
};

// A file under content/, of a kind ("mesh", "sound", "texture", "material", "font", ...).
struct AssetRef {
  std::string kind;
  std::string path;
  explicit AssetRef(std::string k = {}, std::string p = {}) : kind(std::move(k)), path(std::move(p)) {}
  bool empty() const { return path.empty(); }
};

// Type test for component references, made per referenced type.
using ComponentCheck = bool (*)(const Component*);
template <class T>
bool IsComponentOf(const Component* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}

// Lets visitors walk a std::vector<Ref<T>> without knowing T.
struct RefList {
  void* list;
  std::size_t (*size)(void*);
  RefBase& (*at)(void*, std::size_t);
  void (*resize)(void*, std::size_t);
};
template <class T>
RefList MakeRefList(std::vector<Ref<T>>& v) {
  return {&v, [](void* p) { return static_cast<std::vector<Ref<T>>*>(p)->size(); },
          [](void* p, std::size_t i) -> RefBase& { return (*static_cast<std::vector<Ref<T>>*>(p))[i]; },
          [](void* p, std::size_t n) { static_cast<std::vector<Ref<T>>*>(p)->resize(n); }};
}

// Argument kinds an operation takes when a button, slider or message calls it.
enum class ArgType { None, Int, Float, Bool, Text, Any };
using Operation = std::function<void(const std::any&)>;

class Describer {
 public:
  virtual ~Describer() = default;
  // False for visitors of fields only (loading, copying, snapshots): the operations are
  // then not wrapped up at all, which is most of what a Describe costs.
  virtual bool TakesOperations() const { return true; }

  virtual void Field(const char* name, float& v) = 0;
  virtual void Field(const char* name, int& v) = 0;
  virtual void Field(const char* name, bool& v) = 0;
  virtual void Field(const char* name, std::string& v) = 0;
  virtual void Field(const char* name, Vector2& v) = 0;
  virtual void Field(const char* name, Vector3& v) = 0;
  virtual void Field(const char* name, Color& v) = 0;
  virtual void Field(const char* name, Rect& v) = 0;
  virtual void Field(const char* name, std::vector<float>& v) = 0;
  virtual void Field(const char* name, std::vector<int>& v) = 0;
  virtual void Field(const char* name, std::vector<std::string>& v) = 0;
  virtual void Field(const char* name, std::vector<Vector3>& v) = 0;
  virtual void Field(const char* name, TemplateRef& v) = 0;
  virtual void Field(const char* name, std::vector<TemplateRef>& v) = 0;
  virtual void Field(const char* name, AssetRef& v) = 0;
  virtual void Field(const char* name, std::vector<AssetRef>& v, const char* kind) = 0;
  void Field(const char* name, Ref<GameObject>& v) { ObjectRef(name, v, nullptr); }
  void Field(const char* name, std::vector<Ref<GameObject>>& v) { ObjectRefList(name, MakeRefList(v), nullptr); }
  template <class T>
  void Field(const char* name, Ref<T>& v) {
    ObjectRef(name, v, &IsComponentOf<T>);
  }
  template <class T>
  void Field(const char* name, std::vector<Ref<T>>& v) {
    ObjectRefList(name, MakeRefList(v), &IsComponentOf<T>);
  }

  // An operation callable by name from buttons, sliders, timers and messages.
  virtual void Op(const char* name, ArgType arg, const Operation& fn) {}
  template <class C>
  void Op(const char* name, C* self, void (C::*fn)()) {
    if (!TakesOperations()) return;
    Op(name, ArgType::None, Operation([self, fn](const std::any&) { (self->*fn)(); }));
  }
  void Op(const char* name, std::function<void(int)> fn);
  void Op(const char* name, std::function<void(float)> fn);
  void Op(const char* name, std::function<void(bool)> fn);
  void Op(const char* name, std::function<void(const std::string&)> fn);
  template <class C>
  void Op(const char* name, C* self, void (C::*fn)(int)) {
    if (!TakesOperations()) return;
    Op(name, std::function<void(int)>([self, fn](int v) { (self->*fn)(v); }));
  }
  template <class C>
  void Op(const char* name, C* self, void (C::*fn)(float)) {
    if (!TakesOperations()) return;
    Op(name, std::function<void(float)>([self, fn](float v) { (self->*fn)(v); }));
  }
  template <class C>
  void Op(const char* name, C* self, void (C::*fn)(bool)) {
    if (!TakesOperations()) return;
    Op(name, std::function<void(bool)>([self, fn](bool v) { (self->*fn)(v); }));
  }
  template <class C>
  void Op(const char* name, C* self, void (C::*fn)(std::string)) {
    if (!TakesOperations()) return;
    Op(name, std::function<void(const std::string&)>([self, fn](const std::string& v) { (self->*fn)(v); }));
  }
  // A message with an argument of the game's own type, e.g. a damage package.
  template <class C, class A>
  void Message(const char* name, C* self, void (C::*fn)(A)) {
    if (!TakesOperations()) return;
    using Arg = std::decay_t<A>;
    Op(name, ArgType::Any, Operation([self, fn](const std::any& a) {
         if (const Arg* v = std::any_cast<Arg>(&a)) (self->*fn)(*v);
       }));
  }

 protected:
  // `check` is null for a reference to a scene object, else the referenced component type's test.
  virtual void ObjectRef(const char* name, RefBase& v, ComponentCheck check) = 0;
  virtual void ObjectRefList(const char* name, RefList v, ComponentCheck check) = 0;
};

// A describer that ignores every field: base for visitors that only want operations.
class OperationVisitor : public Describer {
 public:
  void Field(const char*, float&) override {}
  void Field(const char*, int&) override {}
  void Field(const char*, bool&) override {}
  void Field(const char*, std::string&) override {}
  void Field(const char*, Vector2&) override {}
  void Field(const char*, Vector3&) override {}
  void Field(const char*, Color&) override {}
  void Field(const char*, Rect&) override {}
  void Field(const char*, std::vector<float>&) override {}
  void Field(const char*, std::vector<int>&) override {}
  void Field(const char*, std::vector<std::string>&) override {}
  void Field(const char*, std::vector<Vector3>&) override {}
  void Field(const char*, TemplateRef&) override {}
  void Field(const char*, std::vector<TemplateRef>&) override {}
  void Field(const char*, AssetRef&) override {}
  void Field(const char*, std::vector<AssetRef>&, const char*) override {}
  using Describer::Field;

 protected:
  void ObjectRef(const char*, RefBase&, ComponentCheck) override {}
  void ObjectRefList(const char*, RefList, ComponentCheck) override {}
};

}  // namespace engine
