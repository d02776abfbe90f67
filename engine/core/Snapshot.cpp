/*
 * Writes the current scene as JSON text. Dump walks the root objects, ObjectJson recurses through
 * their children, and each component describes itself to a Writer that collects its fields. The
 * ordered JSON type keeps keys in the order they are added, so output from two runs can be
 * compared line by line.
 */
#include "engine/core/Snapshot.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::Snapshot {

using json = nlohmann::ordered_json;

namespace {
json Vec(const Vector3& v) { return json::array({v.x, v.y, v.z}); }

// A component gives the path of its game object, so handles to two components on one object read
// the same. An empty handle or a destroyed object gives an empty path, which RefJson turns into
// null.
std::string PathOf(const RefBase& r) {
  Object* o = r.object();
  if (!o) return {};
  if (auto* g = dynamic_cast<GameObject*>(o)) return g->Path();
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().Path();
  return {};
}

json RefJson(const RefBase& r) {
  std::string p = PathOf(r);
  return p.empty() ? json(nullptr) : json(p);
}

// Collects one component's fields by name. The values arrive as mutable references but are only
// read here; a name described twice keeps the later value.
class Writer : public Describer {
 public:
  bool TakesOperations() const override { return false; }
  json fields = json::object();
  void Field(const char* n, float& v) override { fields[n] = v; }
  void Field(const char* n, int& v) override { fields[n] = v; }
  void Field(const char* n, bool& v) override { fields[n] = v; }
  void Field(const char* n, std::string& v) override { fields[n] = v; }
  void Field(const char* n, Vector2& v) override { fields[n] = {v.x, v.y}; }
  void Field(const char* n, Vector3& v) override { fields[n] = Vec(v); }
  void Field(const char* n, Color& v) override { fields[n] = {v.r, v.g, v.b, v.a}; }
  void Field(const char* n, Rect& v) override { fields[n] = {v.x, v.y, v.width, v.height}; }
  void Field(const char* n, std::vector<float>& v) override { fields[n] = v; }
  void Field(const char* n, std::vector<int>& v) override { fields[n] = v; }
  void Field(const char* n, std::vector<std::string>& v) override { fields[n] = v; }
  void Field(const char* n, std::vector<Vector3>& v) override {
    json a = json::array();
    for (auto& e : v) a.push_back(Vec(e));
    fields[n] = a;
  }
  void Field(const char* n, TemplateRef& v) override { fields[n] = v.name.empty() ? json(nullptr) : json(v.name); }
  // An unnamed template in a list stays an empty string, unlike the single field above, which
  // becomes null.
  void Field(const char* n, std::vector<TemplateRef>& v) override {
    json a = json::array();
    for (auto& e : v) a.push_back(e.name);
    fields[n] = a;
  }
  void Field(const char* n, AssetRef& v) override { fields[n] = v.path; }
  void Field(const char* n, std::vector<AssetRef>& v, const char*) override {
    json a = json::array();
    for (auto& e : v) a.push_back(e.path);
    fields[n] = a;
  }
  using Describer::Field;

 protected:
  void ObjectRef(const char* n, RefBase& v, ComponentCheck) override { fields[n] = RefJson(v); }
  void ObjectRefList(const char* n, RefList v, ComponentCheck) override {
    json a = json::array();
    // The list is reached only through its own size and at functions, so the element type need not
    // be known. Dead handles are kept as null, which leaves the other positions unchanged.
    for (std::size_t i = 0; i < v.size(v.list); ++i) a.push_back(RefJson(v.at(v.list, i)));
    fields[n] = a;
  }
};

json ObjectJson(GameObject& g) {
  Quaternion q = g.transform().rotation();
  json o = json::object();
  o["name"] = g.name();
  o["tag"] = g.tag();
  o["active"] = g.activeSelf();
  o["position"] = Vec(g.transform().position());
  o["rotation"] = {q.x, q.y, q.z, q.w};
  json comps = json::array();
  for (auto& c : g.components()) {
    // A fresh Writer for each component keeps equal field names on different components apart.
    Writer w;
    c->Describe(w);
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    comps.push_back({{"type", c->TypeName()}, {"enabled", c->enabled()}, {"fields", w.fields}});
  }
  o["components"] = comps;
  json children = json::array();
  for (Transform* t : g.transform().children()) children.push_back(ObjectJson(t->gameObject()));
  o["children"] = children;
  return o;
}
}  // namespace

std::string Dump(int indent) {
  json objects = json::array();
  json persistent = json::array();
  for (GameObject* r : World::Get().roots()) {
    (World::Get().IsPersistent(*r) ? persistent : objects).push_back(ObjectJson(*r));
  }
  // Persistent roots are grouped under one made-up last entry, which has only a name and children
  // and is left out when there are none.
  if (!persistent.empty()) objects.push_back({{"name", "DontDestroyOnLoad"}, {"children", persistent}});
  json doc = {{"scene", SceneManager::ActiveScene()},
              {"frame", Time::frameCount()},
              {"time", Time::time()},
              {"objects", objects}};
  // A negative indent puts everything on one line. Text that is not valid UTF-8 makes dump throw,
  // and floats that are not finite come out as null.
  return doc.dump(indent);
}

}  // namespace engine::Snapshot
