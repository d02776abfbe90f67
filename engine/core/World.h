#pragma once
// The live scene: objects, look-ups, creation and destruction, the start queue
// and the per-frame component passes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class World {
 public:
  static World& Get();
  // Destroys everything, persistent objects included (tests, shutdown).
  void Clear();

  // A new, empty, active root object in the scene.
  GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
  // Deep copy of a template or a live object; Awake and OnEnable of the copy run inside the call.
  GameObject* Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr);
  // Removed at the end of the frame, or after `seconds` of scaled time.
  void Destroy(GameObject* obj, float seconds = 0.0f);
  void Destroy(Component* c, float seconds = 0.0f);
  void DontDestroyOnLoad(GameObject* obj);
  bool IsPersistent(const GameObject& root) const { return root.persistent_; }

  const std::vector<GameObject*>& roots() const { return roots_; }
  // Active objects with the tag, in creation order.
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // The same list without a copy, for a look that changes nothing: it holds until anything
  // is shown, hidden, added, removed or retagged.
  const std::vector<GameObject*>& ActiveObjectsWithTag(std::string_view tag) const;
  GameObject* FindWithTag(std::string_view tag) const;
  // An active object by path ("/Root/Child") or by name anywhere (first in hierarchy order).
  GameObject* Find(std::string_view nameOrPath) const;
  // The object at "/Root/Child" among these roots; the first of several that match.
  static GameObject* FindPath(const std::vector<GameObject*>& roots, std::string_view path, bool activeOnly);
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    VisitActive([&](GameObject& g) {
      for (auto& c : g.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) {
          found = t;
          return false;
        }
      return true;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    VisitActive([&](GameObject& g) {
      for (auto& c : g.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) out.push_back(t);
      return true;
    });
    return out;
  }
  // Every active object in the scene, hierarchy order; stops when visit returns false.
  void VisitActive(const std::function<bool(GameObject&)>& visit) const;

  // Frame passes, called by the engine in its frame order.
  void FlushStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // `beforeEach` runs before every component's OnGUI (the GUI pass resets its state there).
  void RunOnGUI(const std::function<void()>& beforeEach = {});
  void ProcessDestroys();
  // Unloads every object that is not persistent (scene change).
  void UnloadScene();

  // Places a finished object tree into the scene and activates it (scene load, Instantiate).
  void AddToScene(GameObject* root, Transform* parent = nullptr);

  // Used by the object model itself.
  void OnActivated(GameObject& g);
  void OnDeactivated(GameObject& g);
  void OnComponentEnabled(Component& c);
  void OnComponentDisabled(Component& c);
  void RegisterComponent(Component& c);
  void OnTagChanged(GameObject& g, const std::string& oldTag);
  // An object in the scene was shown, hidden or moved to another parent: what is active
  // may have changed anywhere below it.
  void OnActivityChanged() { ++activity_; }
  void RemoveRoot(GameObject& g);
  void AddRoot(GameObject& g);
  // An object outside the scene, owned by the world (under construction, or a template).
  GameObject* NewDetached(std::string name);
  // Frees a detached tree that will never enter the scene.
  void DiscardDetached(GameObject* root);

  std::size_t objectCount() const { return objects_.size(); }

  // Told whenever a component has become active and enabled (after its OnEnable) or is
  // about to stop being so (before its OnDisable): lists of enabled widgets keep up with it.
  using EnableWatcher = void (*)(Component& c, bool enabled);
  void AddEnableWatcher(EnableWatcher watcher);

 private:
  World() = default;
  void QueueStart(Component& c);
  void ActivateTree(GameObject& g);
  void DeactivateTree(GameObject& g);
  void DestroyNow(GameObject& g);
  void DestroyComponentNow(Component& c);
  void Unlist(Component& c);
  template <class F>
  void ForEachLive(std::vector<Component*>& pass, const char* hook, F&& f);
  void MergeNewComponents();
  // The object and its descendants, hidden ones too, an object before its children.
  static std::vector<GameObject*> TreeOf(GameObject& root);

  std::map<GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  // The objects with a tag, in creation order, and the active ones among them as last
  // gathered: kept while neither the list nor anything's activity has changed since.
  struct Tagged {
    std::vector<GameObject*> all;
    std::uint64_t version = 1;
    mutable std::vector<GameObject*> active;
    mutable std::uint64_t gatheredVersion = 0, gatheredActivity = 0;
  };
  const std::vector<GameObject*>* ActiveTagged(std::string_view tag) const;
  void AddTagged(GameObject* g);
  void RemoveTagged(const std::string& tag, GameObject* g);
  std::map<std::string, Tagged, std::less<>> tagIndex_;
  std::uint64_t activity_ = 0;
  // Per pass, the components that implement it, by (execution order, creation); nulls
  // left by destroyed ones are compacted each frame.
  std::vector<Component*> fixedUpdates_, updates_, lateUpdates_, guis_;
  std::vector<Component*> newComponents_;
  std::vector<Ref<Component>> startQueue_;
  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double at;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<EnableWatcher> enableWatchers_;
  void Enabled(Component& c);
  void Disabled(Component& c);
  std::uint64_t nextSeq_ = 1;
  bool componentsDirty_ = false;
  bool clearing_ = false;  // everything goes: the frame lists are dropped whole at the end
};

// Shorthands for game code.
inline GameObject* Instantiate(const GameObject& source, const Vector3& position, const Quaternion& rotation) {
  return World::Get().Instantiate(source, position, rotation);
}
GameObject* Instantiate(const TemplateRef& t, const Vector3& position, const Quaternion& rotation);
inline void Destroy(GameObject* obj, float seconds = 0.0f) { World::Get().Destroy(obj, seconds); }
inline void Destroy(Component* c, float seconds = 0.0f) { World::Get().Destroy(c, seconds); }
inline void DontDestroyOnLoad(GameObject* obj) { World::Get().DontDestroyOnLoad(obj); }
inline std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  return World::Get().FindGameObjectsWithTag(tag);
}
template <class T>
T* FindObjectOfType() {
  return World::Get().FindObjectOfType<T>();
}
void SendMessage(GameObject& target, std::string_view name, const std::any& arg = {});

}  // namespace engine
