/*
 * Runs the life of scene objects: a tree is built detached, entered by AddToScene, woken by
 * ActivateTree, started by FlushStarts, called by the frame passes and freed by DestroyNow. Awake
 * and OnEnable run inside the call that shows an object, while Start and Destroy wait in queues
 * that FlushStarts and ProcessDestroys drain. Callbacks may hide, add or re-parent things at
 * nearly any point, hence the Ref handles, copied child lists and walks by index. objects_ owns
 * the objects; the roots, tag index and pass lists hold plain pointers, which must be taken out
 * before an object is freed.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Content.h"
#include "engine/core/Copy.h"
#include "engine/core/Fault.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

World& World::Get() {
  static World world;
  return world;
}

namespace {
bool BySeq(const GameObject* a, const GameObject* b) { return a->seq() < b->seq(); }

// A newly numbered object lands at the end; a retagged older one returns to its place by age, as
// seq 5 put into 3, 8 gives 3, 5, 8.
void InsertBySeq(std::vector<GameObject*>& list, GameObject* g) {
  list.insert(std::upper_bound(list.begin(), list.end(), g, BySeq), g);
}

void EraseFrom(std::vector<GameObject*>& list, GameObject* g) {
  list.erase(std::remove(list.begin(), list.end(), g), list.end());
}
}  // namespace

std::vector<GameObject*> World::TreeOf(GameObject& root) {
  std::vector<GameObject*> out;
  root.VisitSubtree(true, [&](GameObject& g) {
    out.push_back(&g);
    return true;
  });
  return out;
}

// Roots go one at a time until none is left, so a root created by some OnDestroy is destroyed as
// well. Enable watchers and the sequence counter survive.
void World::Clear() {
  clearing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{clearing_};
  while (!roots_.empty()) DestroyNow(*roots_.back());
  // With the roots gone, this frees the detached trees, which no root leads to.
  objects_.clear();
  tagIndex_.clear();
  for (auto* pass : {&fixedUpdates_, &updates_, &lateUpdates_, &guis_}) pass->clear();
  newComponents_.clear();
  startQueue_.clear();
  destroyQueue_.clear();
  Routines::Clear();
}

GameObject* World::NewDetached(std::string name) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = obj.get();
  objects_.emplace(raw, std::move(obj));
  return raw;
}

// Works from the leaves up on a copied child list, and calls no OnDisable or OnDestroy itself. A
// tree already in the scene is left alone; that one must go through Destroy.
void World::DiscardDetached(GameObject* root) {
  if (!root || root->inWorld()) return;
  std::vector<Transform*> children = root->transform().children();
  for (Transform* c : children) DiscardDetached(&c->gameObject());
  objects_.erase(root);
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  GameObject* g = NewDetached(std::move(name));
  AddToScene(g, parent ? &parent->transform() : nullptr);
  return g;
}

void World::AddToScene(GameObject* root, Transform* parent) {
  // Register the whole tree first, so Awake can find its siblings.
  for (GameObject* g : TreeOf(*root)) {
    g->inWorld_ = true;
    // The number must be set before AddTagged, which sorts by it. Objects and components share one
    // counter: starting at 10, a root with two components gets 10, 11 and 12, and its first child
    // 13.
    g->seq_ = nextSeq_++;
    AddTagged(g);
    for (auto& c : g->components_) {
      c->seq_ = nextSeq_++;
      newComponents_.push_back(c.get());
    }
  }
  if (parent) {
    root->transform_.parent_ = parent;
    parent->children_.push_back(&root->transform_);
  } else {
    roots_.push_back(root);
  }
  root->transform_.Reshape();
  root->transform_.Touch();
  // Activation comes last because it runs callbacks, which may look up tags, the parent or the
  // roots. Under a hidden parent nothing runs until the parent is shown.
  if (root->activeInHierarchy()) ActivateTree(*root);
}

void World::AddRoot(GameObject& g) {
  if (std::find(roots_.begin(), roots_.end(), &g) == roots_.end()) roots_.push_back(&g);
}
void World::RemoveRoot(GameObject& g) { EraseFrom(roots_, &g); }

// The pose is written before AddToScene, so the copy's Awake and OnEnable already see the final
// place.
GameObject* World::Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  GameObject* copy = CopyTree(source);
  // World placement given; under a parent, convert into the parent's space.
  copy->transform_.localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
  // Undoing the parent's rotation first makes the world result come out as asked: a parent turned
  // by 90 degrees and a wanted 90 degrees about the same axis leave no local rotation.
  copy->transform_.localRotation_ = (parent ? parent->rotation().inverse() * rotation : rotation).normalized();
  copy->transform_.Forget();
  AddToScene(copy, parent);
  return copy;
}

GameObject* World::Instantiate(const GameObject& source, Transform* parent) {
  GameObject* copy = CopyTree(source);
  AddToScene(copy, parent);
  return copy;
}

// A prototype held by the reference wins over its name; the result is null when neither leads to a
// template.
GameObject* Instantiate(const TemplateRef& t, const Vector3& position, const Quaternion& rotation) {
  GameObject* proto = t.prototype.get();
  if (!proto && !t.name.empty()) proto = Content::Template(t.name);
  return proto ? World::Get().Instantiate(*proto, position, rotation) : nullptr;
}

// Only queues the request; ProcessDestroys carries it out. A time of -1 means the next call, while
// 3 seconds asked for at 12.0 gives 15.0. Only an immediate request marks the object as pending,
// so a delayed one stays an ordinary object until its time.
void World::Destroy(GameObject* obj, float seconds) {
  if (!obj || !obj->inWorld()) return;
  double at = seconds > 0.0f ? Time::time() + seconds : -1.0;
  destroyQueue_.push_back({Ref<GameObject>(obj), {}, at});
  if (at < 0) obj->destroyPending_ = true;
}

void World::Destroy(Component* c, float seconds) {
  if (!c) return;
  double at = seconds > 0.0f ? Time::time() + seconds : -1.0;
  destroyQueue_.push_back({{}, Ref<Component>(c), at});
}

// The mark goes on the root because UnloadScene looks at roots only, so the whole tree around obj
// is kept.
void World::DontDestroyOnLoad(GameObject* obj) {
  if (obj) obj->transform().root().gameObject().persistent_ = true;
}

void World::AddTagged(GameObject* g) {
  Tagged& t = tagIndex_[g->tag_];
  InsertBySeq(t.all, g);
  ++t.version;
}

void World::RemoveTagged(const std::string& tag, GameObject* g) {
  if (auto it = tagIndex_.find(tag); it != tagIndex_.end()) {
    // The list is in creation order: the object is found by its place, else by a search.
    std::vector<GameObject*>& all = it->second.all;
    auto from = std::lower_bound(all.begin(), all.end(), g, BySeq), to = std::upper_bound(from, all.end(), g, BySeq);
    if (std::find(from, to, g) != to)
      all.erase(std::remove(from, to, g), to);
    else
      EraseFrom(all, g);
    ++it->second.version;
  }
}

// Asked for every frame by spawners and targeting, mostly of tags whose objects sit in
// hidden levels: the active ones are gathered again only after a change.
const std::vector<GameObject*>* World::ActiveTagged(std::string_view tag) const {
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return nullptr;
  const Tagged& t = it->second;
  // Two counters guard the cached list: version changes when objects enter or leave the tag,
  // activity_ when anything in the scene is shown, hidden or moved. version starts at 1 and
  // gatheredVersion at 0, so the first request always gathers.
  if (t.gatheredVersion != t.version || t.gatheredActivity != activity_) {
    t.active.clear();
    for (GameObject* g : t.all)
      if (g->activeInHierarchy()) t.active.push_back(g);
    t.gatheredVersion = t.version;
    t.gatheredActivity = activity_;
  }
  return &t.active;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  const std::vector<GameObject*>* active = ActiveTagged(tag);
  return active ? *active : std::vector<GameObject*>();
}

const std::vector<GameObject*>& World::ActiveObjectsWithTag(std::string_view tag) const {
  static const std::vector<GameObject*> none;
  const std::vector<GameObject*>* active = ActiveTagged(tag);
  return active ? *active : none;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  const std::vector<GameObject*>* active = ActiveTagged(tag);
  return active && !active->empty() ? active->front() : nullptr;
}

// For "/Ship/Deck/Gun" the root name is "Ship" and Transform::Find gets "Deck/Gun"; for "/Ship"
// the root itself is the answer.
GameObject* World::FindPath(const std::vector<GameObject*>& roots, std::string_view path, bool activeOnly) {
  if (path.empty() || path[0] != '/') return nullptr;
  std::string_view rest = path.substr(1);
  auto slash = rest.find('/');
  std::string_view rootName = rest.substr(0, slash);
  // Roots may share a name: a hidden one, or one without the child, gives way to the next.
  for (GameObject* r : roots) {
    if (r->name() != rootName) continue;
    GameObject* g = r;
    if (slash != std::string_view::npos) {
      Transform* t = r->transform().Find(rest.substr(slash + 1));
      g = t ? &t->gameObject() : nullptr;
    }
    if (g && (!activeOnly || g->activeInHierarchy())) return g;
  }
  return nullptr;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  if (!nameOrPath.empty() && nameOrPath[0] == '/') return FindPath(roots_, nameOrPath, true);
  GameObject* found = nullptr;
  VisitActive([&](GameObject& g) {
    if (g.name() == nameOrPath) found = &g;
    return found == nullptr;
  });
  return found;
}

void World::VisitActive(const std::function<bool(GameObject&)>& visit) const {
  // The copy keeps this loop valid when visit adds or removes roots.
  for (GameObject* r : std::vector<GameObject*>(roots_))
    if (!r->VisitSubtree(false, visit)) return;
}

// ---- activation

void World::OnActivated(GameObject& g) { ActivateTree(g); }
void World::OnDeactivated(GameObject& g) { DeactivateTree(g); }

// startQueued_ keeps a component that is switched off and on again before its Start from being
// queued twice, and started_ limits Start to once in its life.
void World::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.emplace_back(&c);
}

// Each component gets Awake and then OnEnable before the next one is touched, and Awake runs even
// for a disabled component. The flags are set before the calls, so a callback that re-enters here
// does not repeat them. Walking by index also reaches components that a callback adds.
void World::ActivateTree(GameObject& g) {
  Ref<GameObject> self(&g);
  for (std::size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    if (!self || !g.activeInHierarchy()) return;  // a callback turned the object off
    if (!c->awoken_) {
      c->awoken_ = true;
      Contain(*c, "Awake", [c] { c->Awake(); });
    }
    if (self && c->enabled_ && !c->enableCalled_ && g.activeInHierarchy()) {
      c->enableCalled_ = true;
      Contain(*c, "OnEnable", [c] { c->OnEnable(); });
      Enabled(*c);
      QueueStart(*c);
    }
  }
  // Held as Refs, since waking one child may destroy or hide a sibling that is still to come.
  std::vector<Ref<GameObject>> children;
  for (Transform* t : g.transform().children()) children.emplace_back(&t->gameObject());
  for (auto& child : children)
    if (child && child->activeInHierarchy()) ActivateTree(*child);
}

// Mirrors activation in reverse: watchers hear of it first, then OnDisable runs. Routines are
// stopped even for components that were not enabled.
void World::DeactivateTree(GameObject& g) {
  for (std::size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    if (c->enableCalled_) {
      Disabled(*c);
      c->enableCalled_ = false;
      Contain(*c, "OnDisable", [c] { c->OnDisable(); });
    }
    Routines::StopAll(*c);
  }
  // A child switched off by itself was already inactive and has had its OnDisable, so its branch
  // is skipped. The list is copied because OnDisable may re-parent children.
  for (Transform* t : std::vector<Transform*>(g.transform().children()))
    if (t->gameObject().activeSelf()) DeactivateTree(t->gameObject());
}

void World::OnComponentEnabled(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    Contain(c, "Awake", [&c] { c.Awake(); });
  }
  // Awake may have hidden its own object: then it is enabled when the object is shown.
  if (!c.enableCalled_ && c.enabled_ && c.gameObject().activeInHierarchy()) {
    c.enableCalled_ = true;
    Contain(c, "OnEnable", [&c] { c.OnEnable(); });
    Enabled(c);
    QueueStart(c);
  }
}

void World::OnComponentDisabled(Component& c) {
  if (c.enableCalled_) {
    Disabled(c);
    c.enableCalled_ = false;
    Contain(c, "OnDisable", [&c] { c.OnDisable(); });
  }
  Routines::StopAll(c);
}

void World::AddEnableWatcher(EnableWatcher watcher) {
  if (std::find(enableWatchers_.begin(), enableWatchers_.end(), watcher) == enableWatchers_.end())
    enableWatchers_.push_back(watcher);
}

void World::Enabled(Component& c) {
  // OnEnable may have switched it off again.
  if (!c.enableCalled_) return;
  for (EnableWatcher w : enableWatchers_) w(c, true);
}

void World::Disabled(Component& c) {
  for (EnableWatcher w : enableWatchers_) w(c, false);
}

void World::RegisterComponent(Component& c) {
  c.seq_ = nextSeq_++;
  newComponents_.push_back(&c);
  if (c.gameObject().activeInHierarchy()) OnComponentEnabled(c);
}

void World::OnTagChanged(GameObject& g, const std::string& oldTag) {
  RemoveTagged(oldTag, &g);
  AddTagged(&g);
}

// ---- frame passes

void World::MergeNewComponents() {
  if (newComponents_.empty()) return;
  // Lower order first, then older first: order 0 with seq 7 runs before order 10 with seq 3.
  auto before = [](const Component* a, const Component* b) {
    return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
  };
  for (Component* c : newComponents_) {
    // A pass skips what has not started; until then it stays off the lists (its Start
    // brings it back here), so the passes do not walk the hidden parts of the scene.
    if (!c->started_ || c->passes_) continue;
    // A nonzero mask also serves as the mark that the component is listed, which prevents a second
    // insertion, and tells Unlist which lists to search.
    c->passes_ = c->Passes();
    for (auto [bit, pass] : {std::pair{kFixedUpdatePass, &fixedUpdates_}, {kUpdatePass, &updates_}, {kLateUpdatePass, &lateUpdates_},
                             {kOnGUIPass, &guis_}}) {
      if (!(c->passes_ & bit)) continue;
      // Nulls left by destroyed components sort anywhere; skip them in the search.
      auto it = std::upper_bound(pass->begin(), pass->end(), c, [&](const Component* v, const Component* e) {
        return e && before(v, e);
      });
      pass->insert(it, c);
    }
  }
  newComponents_.clear();
}

// Start may create objects whose components queue up in turn; the outer loop starts those in the
// same call. Sorting is by order within one batch, ties staying in queue order, so a late arrival
// with a low order still starts after the batch that made it.
void World::FlushStarts() {
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(startQueue_);
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      int oa = a ? a->order_ : 0, ob = b ? b->order_ : 0;
      return oa < ob;
    });
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c) continue;
      c->startQueued_ = false;
      // A component that is off at this moment is dropped, not kept; with startQueued_ cleared
      // above, enabling it again queues it anew.
      if (c->started_ || !c->isActiveAndEnabled() || !c->gameObject().inWorld()) continue;
      c->started_ = true;
      newComponents_.push_back(c);
      Contain(*c, "Start", [c] { c->Start(); });
    }
  }
}

template <class F>
void World::ForEachLive(std::vector<Component*>& pass, const char* hook, F&& f) {
  MergeNewComponents();
  // Components added during the pass wait in newComponents_, so indices stay valid.
  for (std::size_t i = 0; i < pass.size(); ++i) {
    // Checked at each slot, because an earlier component in the same pass may have switched this
    // one off, or its removal may have left a null.
    Component* c = pass[i];
    if (c && c->started_ && c->enableCalled_ && c->gameObject().activeInHierarchy()) Contain(*c, hook, [&] { f(*c); });
  }
}

void World::RunFixedUpdate() {
  ForEachLive(fixedUpdates_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}
void World::RunUpdate() {
  ForEachLive(updates_, "Update", [](Component& c) { c.Update(); });
}
void World::RunLateUpdate() {
  ForEachLive(lateUpdates_, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}
void World::RunOnGUI(const std::function<void()>& beforeEach) {
  ForEachLive(guis_, "OnGUI", [&](Component& c) {
    if (beforeEach) beforeEach();
    c.OnGUI();
  });
}

// Requests made by an OnDestroy are handled in the same call, as rounds repeat until one destroys
// nothing. At time 15.0, entries for -1 and 15.0 are due and one for 15.5 stays. std::partition
// does not preserve order, so nothing may rely on the order of requests within a round.
void World::ProcessDestroys() {
  double now = Time::time();
  for (bool again = true; again;) {
    again = false;
    std::vector<PendingDestroy> due;
    auto keep = std::partition(destroyQueue_.begin(), destroyQueue_.end(),
                               [&](const PendingDestroy& p) { return p.at >= 0 && p.at > now; });
    due.assign(keep, destroyQueue_.end());
    destroyQueue_.erase(keep, destroyQueue_.end());
    for (auto& p : due) {
      // Resolved only now: an earlier entry may have taken this target along with its parent, and
      // then the entry does nothing.
      if (GameObject* g = p.object.get()) {
        DestroyNow(*g);
        again = true;
      } else if (Component* c = p.component.get()) {
        DestroyComponentNow(*c);
        again = true;
      }
    }
  }
  if (componentsDirty_) {
    // Nulls are removed here and not in Unlist, so that the indices of a running pass do not
    // shift.
    for (auto* pass : {&fixedUpdates_, &updates_, &lateUpdates_, &guis_}) std::erase(*pass, nullptr);
    componentsDirty_ = false;
  }
}

// Takes a component out of the frame passes and ends its routines; the slot is compacted later.
void World::Unlist(Component& c) {
  // Clear drops the lists and ends every routine after the last object has gone; no pass
  // or routine runs before that.
  if (clearing_) return;
  Routines::StopAll(c);
  for (auto [bit, pass] : {std::pair{kFixedUpdatePass, &fixedUpdates_}, {kUpdatePass, &updates_}, {kLateUpdatePass, &lateUpdates_},
                           {kOnGUIPass, &guis_}})
    if (c.passes_ & bit) std::replace(pass->begin(), pass->end(), &c, static_cast<Component*>(nullptr));
  // Otherwise the next merge would read a freed component.
  newComponents_.erase(std::remove(newComponents_.begin(), newComponents_.end(), &c), newComponents_.end());
  componentsDirty_ = true;
}

void World::DestroyComponentNow(Component& c) {
  GameObject& g = c.gameObject();
  if (c.enableCalled_) {
    Disabled(c);
    c.enableCalled_ = false;
    Contain(c, "OnDisable", [&c] { c.OnDisable(); });
  }
  if (c.awoken_) Contain(c, "OnDestroy", [&c] { c.OnDestroy(); });
  // Must precede the erase below, which frees the component while the pass lists still point to
  // it.
  Unlist(c);
  auto& list = g.components_;
  list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; }), list.end());
  g.ForgetLookups();
  g.transform_.Reshape();
}

// Goes in stages over the whole tree: OnDisable, then OnDestroy, then unlinking, then freeing.
// During the callbacks every object of the tree therefore still exists, and Ref alive ends the
// work if a callback has already destroyed the root.
void World::DestroyNow(GameObject& root) {
  Ref<GameObject> alive(&root);
  if (root.inWorld_ && root.activeInHierarchy()) DeactivateTree(root);
  if (!alive) return;
  std::vector<GameObject*> tree = TreeOf(root);
  // By index: OnDestroy may add components to its object.
  for (GameObject* g : tree)
    for (std::size_t i = 0; i < g->components_.size(); ++i)
      if (Component* c = g->components_[i].get(); c->awoken_) {
        // Cleared before the call, so that a nested destroy of the same object does not run
        // OnDestroy twice.
        c->awoken_ = false;
        Contain(*c, "OnDestroy", [c] { c->OnDestroy(); });
      }
  if (!alive) return;
  if (Transform* p = root.transform_.parent_) {
    auto& s = p->children_;
    s.erase(std::remove(s.begin(), s.end(), &root.transform_), s.end());
    p->Reshape();
    root.transform_.parent_ = nullptr;
    root.transform_.Forget();
  } else {
    EraseFrom(roots_, &root);
    root.transform_.Reshape();
  }
  // Collect again: OnDestroy may have re-parented or added children.
  tree = TreeOf(root);
  for (GameObject* g : tree) {
    RemoveTagged(g->tag_, g);
    for (auto& c : g->components_) Unlist(*c);
    g->inWorld_ = false;
  }
  // TreeOf lists an object before its children, so going backwards frees children first.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) objects_.erase(*it);
}

void World::UnloadScene() {
  // Objects made while the scene goes (a wreck left by an OnDestroy) belong to it too.
  for (std::vector<GameObject*> doomed;; doomed.clear()) {
    for (GameObject* r : roots_)
      if (!r->persistent_) doomed.push_back(r);
    if (doomed.empty()) break;
    Ref<GameObject> guard;
    for (GameObject* r : doomed) {
      guard = r;
      if (guard) DestroyNow(*r);
    }
  }
  // Requests whose targets went with the scene are dropped. ProcessDestroys then carries out what
  // is due among the rest and compacts the pass lists.
  destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                     [](const PendingDestroy& p) { return !p.object && !p.component; }),
                      destroyQueue_.end());
  ProcessDestroys();
}

}  // namespace engine
