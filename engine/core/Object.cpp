/*
 * Implements the transform tree, component calls by name, and the activity and tag changes of
 * scene objects. A transform stores its local placement; the world placement is derived through
 * the parents and cached until a setter calls Touch, which clears the caches below and stamps the
 * ancestors. Changes to the tree or to the component list go through Reshape, which stamps the
 * chain up to the root. Objects in the world also report their changes to World, after their own
 * fields are updated. The stamp counters are shared and unsynchronised, so changes must come from
 * one thread.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Fault.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Each transform touched takes its own number from this counter, so an unchanged total means that
// no change stamp has moved.
std::uint64_t changeGeneration = 0;
std::uint64_t NextStamp() { return ++changeGeneration; }

std::uint64_t shapeGeneration = 0;
std::uint64_t NextShapeStamp() { return ++shapeGeneration; }

// A scale of 0 flattens an axis; undoing it gives 0 rather than infinity.
float SafeDiv(float a, float s) { return s != 0.0f ? a / s : 0.0f; }
}  // namespace

// ---- Transform

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// An empty path returns this transform. The first child that matches a part is followed without
// going back: with two children named "a", "a/b" fails if only the second has a "b".
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// The walk begins at this transform, so it counts as its own child; SetParent needs that to refuse
// an object as its own parent.
bool Transform::IsChildOf(const Transform& t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &t) return true;
  return false;
}

void Transform::Touch() {
  StampMoved();
  TouchSubtree();
}

void Transform::StampMoved() {
  static std::uint64_t moves = 0;
  ++moves;
  // One number for the whole chain, so a holder of an ancestor's stamp learns of a move at
  // whatever depth.
  for (Transform* t = this; t; t = t->parent_) t->movedStamp_ = moves;
}

void Transform::TouchSubtree() {
  changeStamp_ = NextStamp();
  positionKnown_ = rotationKnown_ = false;
  // Descends even where the caches are already cleared, because each descendant still needs a new
  // change stamp.
  for (Transform* c : children_) c->TouchSubtree();
}

// Clears the cached placements without new stamps, so code comparing stamps sees no movement.
void Transform::Forget() {
  positionKnown_ = rotationKnown_ = false;
  for (Transform* c : children_) c->Forget();
}

std::uint64_t Transform::ShapeGeneration() { return shapeGeneration; }
std::uint64_t Transform::ChangeGeneration() { return changeGeneration; }

// Called on the parent whose child list changed, or on the object whose components changed; the
// stamp then climbs to the root.
void Transform::Reshape() {
  std::uint64_t stamp = NextShapeStamp();
  for (Transform* t = this; t; t = t->parent_) t->shapeStamp_ = stamp;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalised here because turning a vector assumes unit length, and repeated products would
  // drift away from it.
  localRotation_ = q.normalized();
  Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  Touch();
}

Vector3 Transform::position() const {
  if (!positionKnown_) {
    worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    positionKnown_ = true;
  }
  return worldPosition_;
}
Quaternion Transform::rotation() const {
  if (!rotationKnown_) {
    // Asking the parent fills its cache too, so siblings read afterwards reuse it.
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationKnown_ = true;
  }
  return worldRotation_;
}
// Multiplies scales axis by axis and ignores the rotations between them, so it is only approximate
// for a turned child of an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Both set, then one change: everything below is told once, not twice.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? parent_->rotation().inverse() * q : q).normalized();
  Touch();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotate, then move: with scale 2, no rotation and position (5, 0, 0), the point (1,
  // 0, 0) becomes (7, 0, 0).
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undoes the steps in reverse, so the outermost ancestor comes first and this transform last.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 d = localRotation_.inverse() * (p - localPosition_);
  return {SafeDiv(d.x, localScale_.x), SafeDiv(d.y, localScale_.y), SafeDiv(d.z, localScale_.z)};
}

void Transform::Translate(const Vector3& d, Space space) {
  // TransformDirection leaves out scale, so a Self step covers the same world distance whatever
  // the object's size.
  SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  Quaternion r = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes; on the left, about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion r = Quaternion::AngleAxis(degrees, axis);
  // The offset from the point is turned, then the object itself by the same rotation. For 90
  // degrees about up, an offset of (1, 0, 0) becomes (0, 0, -1).
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  // A target at the object's own position has no direction and resets the world rotation to
  // identity.
  SetRotation(Quaternion::LookRotation(worldPoint - position(), up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a loop
  // Read before the links change: afterwards the same calls would answer for the new parent.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  World& world = World::Get();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The old chain is stamped while parent_ still points to it; the new chain is stamped below.
    parent_->Reshape();
  } else if (owner_.inWorld()) {
    world.RemoveRoot(owner_);
  }
  parent_ = parent;
  if (owner_.inWorld()) world.OnActivityChanged();
  if (parent_)
    parent_->children_.push_back(this);
  else if (owner_.inWorld())
    world.AddRoot(owner_);
  Reshape();
  if (worldPositionStays) {
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // Written without Touch because SetPosition, right after it, reports the change. An axis the
    // new parent flattens to 0 gets a local scale of 0.
    localScale_ = {SafeDiv(scale.x, ps.x), SafeDiv(scale.y, ps.y), SafeDiv(scale.z, ps.z)};
    SetPosition(pos);
    SetRotation(rot);
  } else {
    Touch();
  }
  // Done last, so whatever reacts to the activation finds the new parent and placement in place.
  if (owner_.inWorld()) {
    bool nowActive = owner_.activeInHierarchy();
    if (!wasActive && nowActive) world.OnActivated(owner_);
    if (wasActive && !nowActive) world.OnDeactivated(owner_);
  }
}

void Transform::SetSiblingIndex(int index) {
  // Roots have no sibling list here, so the call does nothing for them.
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C, and an index of
  // 99 means the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  parent_->Reshape();
}

// ---- Component

Component::~Component() = default;

const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }


void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is kept even when nobody is told; World hears only of changes on an attached, active
  // object in the world.
  if (!owner_ || !owner_->inWorld() || !owner_->activeInHierarchy()) return;
  if (on)
    World::Get().OnComponentEnabled(*this);
  else
    World::Get().OnComponentDisabled(*this);
}

void Component::StartCoroutine(Routine routine, std::string name) { Routines::Start(*this, std::move(routine), name); }
void Component::StopCoroutine(std::string_view name) { Routines::Stop(*this, name); }
void Component::StopAllCoroutines() { Routines::StopAll(*this); }

namespace {
// Converts the caller's argument to the kind the operation takes.
struct Invoker : OperationVisitor {
  std::string_view wanted;
  const std::any& arg;
  bool found = false;
  Invoker(std::string_view w, const std::any& a) : wanted(w), arg(a) {}
  using Describer::Op;
  void Op(const char* name, ArgType type, const Operation& fn) override {
    // Describe visits all operations and cannot be cut short, so later ones are skipped once the
    // first match has run.
    if (found || wanted != name) return;
    found = true;
    fn(arg);
  }
};
}  // namespace

bool Component::Invoke(std::string_view operation, const std::any& arg) {
  Invoker inv(operation, arg);
  Contain(*this, operation, [&] { Describe(inv); });
  // True means that the operation exists, not that it succeeded.
  return inv.found;
}

namespace {
// op is taken by value because the coroutine frame must own the text during the wait; a view could
// dangle.
Routine DelayedInvoke(Component* self, std::string op, float seconds) {
  co_await WaitForSeconds(seconds);
  self->Invoke(op);
}
}  // namespace

void Component::InvokeAfter(std::string_view operation, float seconds) {
  // The prefix forms the routine's name, so StopCoroutine("Invoke:Open") addresses a delayed
  // "Open".
  StartCoroutine(DelayedInvoke(this, std::string(operation), seconds), "Invoke:" + std::string(operation));
}

// ---- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}
GameObject::~GameObject() = default;

void GameObject::SetTag(std::string t) {
  if (t == tag_) return;
  // The old tag is saved because World is told after tag_ already holds the new one.
  std::string old = std::move(tag_);
  tag_ = std::move(t);
  if (inWorld_) World::Get().OnTagChanged(*this, old);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  // Compared with the state afterwards: under a hidden parent activeSelf_ changes but the
  // effective state does not, and neither OnActivated nor OnDeactivated is called.
  bool was = activeInHierarchy();
  activeSelf_ = on;
  if (!inWorld_) return;
  World::Get().OnActivityChanged();
  bool now = activeInHierarchy();
  if (!was && now) World::Get().OnActivated(*this);
  if (was && !now) World::Get().OnDeactivated(*this);
}

std::string GameObject::Path() const {
  std::string p;
  for (const GameObject* g = this; g; g = g->parent()) p = "/" + g->name_ + p;
  return p;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  auto c = Registry::Create(typeName);
  return c ? AttachComponent(std::move(c)) : nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner and order are set before registration, so World receives a component that can
  // already reach its object.
  raw->owner_ = this;
  raw->order_ = Registry::ExecutionOrder(raw->TypeName());
  components_.push_back(std::move(c));
  // A remembered "none" or list of matches would otherwise hide the new component.
  ForgetLookups();
  transform_.Reshape();
  if (inWorld_) World::Get().RegisterComponent(*raw);
  return raw;
}

void GameObject::SendMessage(std::string_view name, const std::any& arg) {
  // Receivers may add or destroy components: walk handles taken beforehand.
  std::vector<Ref<Component>> targets;
  for (auto& c : components_) targets.emplace_back(c.get());
  // Tested before activeInHierarchy in the loop, since a receiver may have destroyed this object.
  // Components added during delivery are not called.
  Ref<GameObject> self(this);
  for (auto& r : targets) {
    // Hidden objects hear nothing; a receiver that hides its object ends the delivery.
    if (!self || !activeInHierarchy()) return;
    if (Component* c = r.get()) c->Invoke(name, arg);
  }
}

void SendMessage(GameObject& target, std::string_view name, const std::any& arg) { target.SendMessage(name, arg); }

}  // namespace engine
