#pragma once
// Scene objects, their transforms and their components.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Component;
struct Routine;
struct Collision;
class Collider;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(i); }
  const std::vector<Transform*>& children() const { return children_; }
  // First direct child with this name; "a/b" walks down.
  Transform* Find(std::string_view path) const;
  // Keeps the world placement when worldPositionStays is set.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& t) const;

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return rotation().inverse() * world; }

  void Translate(const Vector3& d, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::up());

  // Grows whenever this transform or an ancestor moves; physics uses it to tell
  // a teleport by game code from its own motion.
  std::uint64_t changeStamp() const { return changeStamp_; }
  // Grows whenever any transform's change stamp does.
  static std::uint64_t ChangeGeneration();
  // Grows whenever a child or a component comes or goes, or a child changes place among
  // its siblings, here or anywhere below; walks over a subtree are kept while it holds.
  std::uint64_t shapeStamp() const { return shapeStamp_; }
  // Grows whenever any transform's shape stamp does, or a root comes or goes.
  static std::uint64_t ShapeGeneration();
  // Grows whenever this transform or one anywhere below it is placed, turned or scaled, or
  // StampMoved says so: a walk over a subtree that reads local placements is kept while it holds.
  std::uint64_t movedStamp() const { return movedStamp_; }
  // Something on this object that such walks read has changed (a widget's layout fields).
  void StampMoved();

 private:
  friend class GameObject;
  friend class World;
  void Touch();         // this moved: this and every ancestor hear of it, everything below is told
  void TouchSubtree();  // the world placement changed here and below
  void Reshape();  // this and every ancestor
  void Forget();   // the world placement known here and below

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  std::uint64_t changeStamp_ = 0;
  std::uint64_t shapeStamp_ = 0;
  std::uint64_t movedStamp_ = 0;
  // The world placement, worked out when first asked after a change: read many times a
  // frame, it changes at most once a step.
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable bool positionKnown_ = false;
  mutable bool rotationKnown_ = false;
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;
};

// What a contact callback receives.
struct Collision {
  Ref<Collider> collider;  // the other collider
  Ref<GameObject> gameObject;  // the other collider's object
  Vector3 relativeVelocity;
  std::vector<ContactPoint> contacts;
};

// The per-frame passes a component can take part in.
enum FramePass : unsigned {
  kFixedUpdatePass = 1u,
  kUpdatePass = 2u,
  kLateUpdatePass = 4u,
  kOnGUIPass = 8u,
  kAllPasses = 15u,
};

// The contact and trigger hooks a component can take.
enum ContactHook : unsigned {
  kCollisionEnterHook = 1u,
  kCollisionStayHook = 2u,
  kCollisionExitHook = 4u,
  kTriggerEnterHook = 8u,
  kTriggerStayHook = 16u,
  kTriggerExitHook = 32u,
  kAllContactHooks = 63u,
};

class Component : public Object {
 public:
  ~Component() override;
  virtual const char* TypeName() const = 0;
  // The passes whose hook this type overrides; the frame visits a component only in
  // those. VORNAL_COMPONENT works it out; without it a component is in every pass.
  virtual unsigned Passes() const { return kAllPasses; }
  // Likewise the contact and trigger hooks it overrides: a contact calls only those.
  virtual unsigned ContactHooks() const { return kAllContactHooks; }
  // Authored fields and operations, in declaration order.
  virtual void Describe(Describer& d) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  bool attached() const { return owner_ != nullptr; }  // false while it is being made

  template <class T>
  T* GetComponent() const;

  // Starts a timed routine owned by this component; it has already run up to its first wait.
  void StartCoroutine(Routine routine, std::string name = {});
  void StopCoroutine(std::string_view name);
  void StopAllCoroutines();

  // Calls the named operation on this component (buttons, delayed calls); false if it has none.
  bool Invoke(std::string_view operation, const std::any& arg = {});
  // Calls the named operation after `seconds` of scaled time.
  void InvokeAfter(std::string_view operation, float seconds);

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  int order_ = 0;
  std::uint64_t seq_ = 0;
  unsigned passes_ = 0;  // the frame passes it is listed in
};

// The hooks of T that are its own (or an engine subclass's), not Component's empty ones.
// A hook that cannot be told (private, overloaded) counts as its own.
template <class T>
unsigned PassesOf(const T& self) {
  // A subclass that did not declare itself may override anything.
  if (typeid(self) != typeid(T)) return kAllPasses;
  using Empty = void (Component::*)();
  unsigned passes = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Empty>; }) passes |= kFixedUpdatePass;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Empty>; }) passes |= kUpdatePass;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Empty>; }) passes |= kLateUpdatePass;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGUI), Empty>; }) passes |= kOnGUIPass;
  return passes;
}

template <class T>
unsigned ContactHooksOf(const T& self) {
  if (typeid(self) != typeid(T)) return kAllContactHooks;
  using EmptyCollision = void (Component::*)(const Collision&);
  using EmptyTrigger = void (Component::*)(Collider&);
  unsigned hooks = 0;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionEnter), EmptyCollision>; }) hooks |= kCollisionEnterHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionStay), EmptyCollision>; }) hooks |= kCollisionStayHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnCollisionExit), EmptyCollision>; }) hooks |= kCollisionExitHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), EmptyTrigger>; }) hooks |= kTriggerEnterHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerStay), EmptyTrigger>; }) hooks |= kTriggerStayHook;
  if constexpr (!requires { requires std::is_same_v<decltype(&T::OnTriggerExit), EmptyTrigger>; }) hooks |= kTriggerExitHook;
  return hooks;
}

// Declares a component type's name inside its class body.
#define VORNAL_COMPONENT(T)                                         \
 public:                                                            \
  static constexpr const char* kTypeName = #T;                      \
  const char* TypeName() const override { return kTypeName; }       \
  unsigned Passes() const override { return ::engine::PassesOf(*this); } \
  unsigned ContactHooks() const override { return ::engine::ContactHooksOf(*this); }

template <class T>
T* ComponentAs(Component* c);

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t);
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  // Physics layer, 0-31; out-of-range values are clamped.
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l < 0 ? 0 : (l > 31 ? 31 : l); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent())
      if (!g->activeSelf_) return false;
    return true;
  }
  // Effective at once: Awake and OnEnable (or OnDisable) run inside the call.
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
  }
  // "/Root/Child" within its scene or template.
  std::string Path() const;

  Component* AddComponent(std::string_view typeName);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AttachComponent(std::make_unique<T>()));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // While one lives, look-ups are answered from the components themselves and not
  // remembered: a content check asks every object once for each of dozens of types, and
  // keeping those answers costs more than finding them.
  struct UncachedLookups {
    UncachedLookups() : was_(active) { active = true; }
    ~UncachedLookups() { active = was_; }
    UncachedLookups(const UncachedLookups&) = delete;
    UncachedLookups& operator=(const UncachedLookups&) = delete;
    static inline bool active = false;

   private:
    bool was_;
  };

  // Remembered per type until a component comes or goes: the same types are asked for
  // every frame, and a dynamic_cast over every component is not cheap.
  // Kept sorted by key: an object asked for many types (content checks ask for dozens)
  // still answers in a few steps.
  template <class T>
  T* GetComponent() const {
    if (UncachedLookups::active) {
      for (auto& c : components_)
        if (T* t = ComponentAs<T>(c.get())) return t;
      return nullptr;
    }
    return static_cast<T*>(LookupOf<T>().found);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T* t) { out.push_back(t); });
    return out;
  }
  // Each T on the object in component order, without a copy. `visit` may look up other
  // types but must not add or remove components.
  template <class T, class F>
  void ForEachComponent(F&& visit) const {
    if (UncachedLookups::active) {
      for (std::size_t i = 0; i < components_.size(); ++i)
        if (T* t = ComponentAs<T>(components_[i].get())) visit(t);
      return;
    }
    Lookup& l = LookupOf<T>();
    if (!l.found) return;
    if (l.many < 0) {
      std::vector<void*> found;
      for (auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get())) found.push_back(t);
      l.many = static_cast<int>(manyLookups_.size());
      manyLookups_.push_back(std::move(found));
    }
    // By index: a look-up inside `visit` may grow the caches.
    const std::size_t k = static_cast<std::size_t>(l.many);
    for (std::size_t i = 0; k < manyLookups_.size() && i < manyLookups_[k].size(); ++i)
      visit(static_cast<T*>(manyLookups_[k][i]));
  }
  // This object and its active descendants, an object before its children.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject& g) {
      found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](const GameObject& g) {
      for (T* t : g.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent())
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

  // Delivers to every component of this object that has an operation of that name, disabled
  // ones too; an object that is not active in the hierarchy gets nothing.
  void SendMessage(std::string_view name, const std::any& arg = {});

  bool inWorld() const { return inWorld_; }
  bool destroyPending() const { return destroyPending_; }
  std::uint64_t seq() const { return seq_; }

  Component* AttachComponent(std::unique_ptr<Component> c);

 private:
  friend class World;
  friend class Transform;
  // This object, then its descendants, an object before its children; hidden ones only with
  // includeInactive. Stops, returning false, as soon as visit does.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) const {
    return !includeInactive && !activeInHierarchy() ? true : Walk(*this, includeInactive, visit);
  }
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) {
    return !includeInactive && !activeInHierarchy() ? true : Walk(*this, includeInactive, visit);
  }
  // G is GameObject or const GameObject, as the walk began.
  template <class G, class F>
  static bool Walk(G& g, bool includeInactive, F& visit) {
    if (!visit(g)) return false;
    for (Transform* c : g.transform().children()) {
      G& child = c->gameObject();
      if ((includeInactive || child.activeSelf()) && !Walk(child, includeInactive, visit)) return false;
    }
    return true;
  }

  // Its address stands for T in the look-up cache.
  template <class T>
  static constexpr char kLookupKey = 0;
  struct Lookup {
    const void* key;
    void* found;    // a T*, or null when there is none
    int many = -1;  // where every T* is kept in manyLookups_, once asked for
  };
  template <class T>
  Lookup& LookupOf() const {
    const void* key = &kLookupKey<T>;
    auto at = std::lower_bound(lookups_.begin(), lookups_.end(), key,
                               [](const Lookup& l, const void* k) { return std::less<const void*>()(l.key, k); });
    if (at != lookups_.end() && at->key == key) return *at;
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = ComponentAs<T>(c.get()))) break;
    return *lookups_.insert(at, {key, found});
  }
  void ForgetLookups() {
    lookups_.clear();
    manyLookups_.clear();
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool inWorld_ = false;  // false for templates and objects under construction
  bool persistent_ = false;
  bool destroyPending_ = false;
  std::uint64_t seq_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<Lookup> lookups_;
  mutable std::vector<std::vector<void*>> manyLookups_;  // every T*, in component order
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

// dynamic_cast<T*>(c), remembered per type of component: whether that type is a T and
// where in it the T lies do not change, and a cast that fails walks the type's bases.
template <class T>
T* ComponentAs(Component* c) {
  struct Known {
    const std::type_info* type;
    std::ptrdiff_t offset;  // from the component to its T, or kNotA
  };
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  static std::vector<Known> known;  // by type address
  // The answers for the types met last, in slots picked by the type's address: a search
  // of `known` for every component of every object is most of what a content check costs.
  static Known recent[16] = {};
  auto answer = [c](const Known& k) {
    return k.offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset);
  };
  const std::type_info* type = &typeid(*c);
  const auto address = reinterpret_cast<std::uintptr_t>(type);
  Known& slot = recent[((address >> 4) ^ (address >> 9)) & 15];
  if (slot.type == type) return answer(slot);
  auto at = std::lower_bound(known.begin(), known.end(), type, [](const Known& k, const std::type_info* t) {
    return std::less<const std::type_info*>()(k.type, t);
  });
  if (at == known.end() || at->type != type) {
    T* t = dynamic_cast<T*>(c);
    at = known.insert(at, {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA});
  }
  slot = *at;
  return answer(slot);
}

// Here, not in the source: the frame asks for these many times over.
inline Transform& Component::transform() const { return owner_->transform(); }
inline bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

}  // namespace engine
