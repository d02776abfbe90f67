/*
 * Turns JSON scenes and templates under the content root into detached object trees, and refuses a
 * bad file with a ContentError naming the file, object and field. A Builder reads the document and
 * its includes, creates objects and lets each component's Describe pull its fields through a
 * Reader. References to objects and templates are only noted at that point; Builder::Resolve fills
 * them once the whole tree stands, then runs the validators. LoadScene and LoadSceneText add the
 * finished roots to the world, Template caches one as a prototype to copy, CheckScene discards
 * them. Asset kinds, validators, root path and template cache are shared by the whole process.
 */
#include "engine/core/Content.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Copy.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine::Content {

using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {
// Starts as the built-in content directory and stays so until SetRoot replaces it.
fs::path& RootPath() {
  static fs::path root = VORNAL_CONTENT_DIR;
  return root;
}
// Built at the first call, so a RegisterAssetKind that runs during static initialisation elsewhere
// finds the map ready, whatever the order. The accessors below work the same way.
std::map<std::string, AssetCheck>& AssetKinds() {
  static std::map<std::string, AssetCheck> kinds;
  return kinds;
}
// Prototypes by template name. An entry whose Ref tests empty counts as not loaded, and Template
// builds it again.
std::map<std::string, Ref<GameObject>>& Templates() {
  static std::map<std::string, Ref<GameObject>> templates;
  return templates;
}
std::vector<Validator>& Validators() {
  static std::vector<Validator> v;
  return v;
}
// Names of templates whose files are being read right now. It lives outside Builder because a
// nested template has a Builder of its own, and a cycle such as a -> b -> a shows only across
// them.
std::set<std::string>& TemplatesLoading() {
  static std::set<std::string> loading;
  return loading;
}

std::string KindOf(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a bool";
    case json::value_t::string: return "text";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    default: return "something else";
  }
}

// Files named as messages show them, relative to the folder above content/. One load names the
// same few folders for every file it reads, and resolving a folder's links asks the system
// about each of its parts: each folder is resolved once per load.
class ShownNames {
 public:
  // With the root at /game/content, /game/content/scenes/a.json is shown as content/scenes/a.json.
  // The quick way is tried first; when it gives nothing or an empty path, fs::relative does the
  // work, and when that fails too the path is shown as it came.
  std::string Of(const fs::path& p) {
    const fs::path& base = RootPath().parent_path();
    if (std::optional<fs::path> quick = ByFolders(p, base); quick && !quick->empty()) return quick->string();
    std::error_code ec;
    fs::path rel = fs::relative(p, base, ec);
    return ec || rel.empty() ? p.string() : rel.string();
  }

 private:
  // What fs::relative(p, base) gives when p itself is no link.
  std::optional<fs::path> ByFolders(const fs::path& p, const fs::path& base) {
    std::error_code ec;
    fs::path file = fs::absolute(p, ec);
    // The last part is appended unresolved below, so it has to be an ordinary name: "." or ".."
    // would change which folder is meant.
    if (ec || !file.has_filename() || file.filename() == "." || file.filename() == "..") return std::nullopt;
    // fs::relative would follow a link to its target, which joining the folder and the name cannot
    // do; links go the slow way.
    if (fs::is_symlink(fs::symlink_status(file, ec)) || ec) return std::nullopt;
    fs::path absoluteBase = fs::absolute(base, ec);
    if (ec) return std::nullopt;
    const fs::path* folder = Resolved(file.parent_path());
    const fs::path* resolvedBase = Resolved(absoluteBase);
    if (!folder || !resolvedBase) return std::nullopt;
    return (*folder / file.filename()).lexically_relative(*resolvedBase);
  }
  // Returns null when the folder cannot be resolved, and does not remember the failure. The
  // pointer outlives later calls, because inserting into a std::map moves no existing entry;
  // ByFolders relies on this when it holds two results at once.
  const fs::path* Resolved(const fs::path& folder) {
    if (auto it = known_.find(folder); it != known_.end()) return &it->second;
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(folder, ec);
    return ec ? nullptr : &known_.emplace(folder, std::move(resolved)).first->second;
  }
  std::map<fs::path, fs::path> known_;
};

// What one load found fine already: scenes name the same pictures, sounds and templates
// many times over, and the files do not change while a load reads them. Problems are not
// kept: the first one ends the load.
struct PassedChecks {
  // The kind is part of the key because a path that passes as one kind may fail the check of
  // another.
  std::set<std::pair<std::string, std::string>> assets;  // kind, path
  std::set<std::string> templates;
};

// Failures to open, read or parse come out as a ContentError that starts with `shown`, so callers
// need to handle only that type.
json ReadJson(const fs::path& file, const std::string& shown) {
  // A directory opens as a stream and fails only when read, with an error of its own.
  if (std::error_code ec; fs::is_directory(file, ec)) throw ContentError(shown + ": cannot be read (it is a directory)");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(shown + ": cannot be read (missing file?)");
  try {
    // Parsed from memory: the stream adapter costs a call per character.
    std::ostringstream text;
    // An empty file leaves `text` empty, and the parser then reports it as malformed JSON.
    text << in.rdbuf();
    if (in.bad()) throw std::ios_base::failure("read error");
    // Moving the stream lets str() hand over its buffer instead of copying the whole file.
    return json::parse(std::move(text).str());
  } catch (const json::exception& e) {  // not only syntax: a number too big for a double is out_of_range
    throw ContentError(shown + ": malformed JSON: " + e.what());
  } catch (const std::ios_base::failure& e) {
    throw ContentError(shown + ": cannot be read (" + e.what() + ")");
  }
}

// A reference waiting for its target to exist. Both pointers lead into a component already built,
// so the field must not move or be resized before Resolve; Supersede drops the entries when a
// field is read again.
struct PendingRef {
  const void* field;  // the authored field (a Ref or a list of them) the target lies in
  RefBase* target;
  std::string path;
  ComponentCheck check;
  std::string where;  // "file: /obj: Comp.field"
};

// Reader and Builder need each other: a Builder creates Readers, and a Reader leaves its
// references with the Builder. The Reader methods that touch the Builder are therefore defined
// after both classes.
class Builder;

// Reads a component's authored fields from its JSON object.
class Reader : public Describer {
 public:
  bool TakesOperations() const override { return false; }
  Reader(Builder& b, const json& fields, std::string where) : b_(b), fields_(fields), where_(std::move(where)) {}
  // The keys of the fields object that the component took, each once.
  std::vector<const std::string*> taken;

  void Field(const char* n, float& v) override {
    if (auto* j = Get(n)) v = Number(*j, n);
  }
  void Field(const char* n, int& v) override {
    if (auto* j = Get(n)) v = Integer(*j, n);
  }
  void Field(const char* n, bool& v) override {
    if (auto* j = Get(n)) {
      // No conversion is made: 1 or "true" is refused.
      if (!j->is_boolean()) Fail(n, "expected true or false, got " + KindOf(*j));
      v = j->get<bool>();
    }
  }
  void Field(const char* n, std::string& v) override {
    if (auto* j = Get(n)) v = Text(*j, n);
  }
  void Field(const char* n, Vector2& v) override {
    if (auto* j = Get(n)) {
      auto a = Numbers(*j, n, 2, 2);
      v = {a[0], a[1]};
    }
  }
  void Field(const char* n, Vector3& v) override {
    if (auto* j = Get(n)) v = ToVector3(*j, n);
  }
  void Field(const char* n, Color& v) override {
    if (auto* j = Get(n)) v = ToColor(*j, n);
  }
  void Field(const char* n, Rect& v) override {
    if (auto* j = Get(n)) {
      auto a = Numbers(*j, n, 4, 4);
      v = {a[0], a[1], a[2], a[3]};
    }
  }
  void Field(const char* n, std::vector<float>& v) override {
    // The new list is complete before it is assigned, so it replaces the old one as a whole and is
    // never appended to it.
    if (auto* j = Get(n)) v = ListOf<float>(*j, n, [&](const json& e) { return Number(e, n); });
  }
  void Field(const char* n, std::vector<int>& v) override {
    if (auto* j = Get(n)) v = ListOf<int>(*j, n, [&](const json& e) { return Integer(e, n); });
  }
  void Field(const char* n, std::vector<std::string>& v) override {
    if (auto* j = Get(n)) v = ListOf<std::string>(*j, n, [&](const json& e) { return Text(e, n); });
  }
  void Field(const char* n, std::vector<Vector3>& v) override {
    if (auto* j = Get(n)) v = ListOf<Vector3>(*j, n, [&](const json& e) { return ToVector3(e, n); });
  }
  void Field(const char* n, TemplateRef& v) override;
  void Field(const char* n, std::vector<TemplateRef>& v) override;
  void Field(const char* n, AssetRef& v) override {
    // Only the path is replaced; the kind stays the one the component gave the field, and it
    // selects the check.
    if (auto* j = Get(n)) v.path = Asset(*j, n, v.kind);
  }
  void Field(const char* n, std::vector<AssetRef>& v, const char* kind) override {
    if (auto* j = Get(n))
      v = ListOf<AssetRef>(*j, n, [&](const json& e) { return AssetRef(kind, Asset(e, n, kind)); });
  }
  using Describer::Field;

  // Builds messages such as "content/scenes/a.json: /Lamp: Comp.size: expected a number, got
  // text". It always throws, which is why the converting methods can end on it without a return.
  [[noreturn]] void Fail(const char* field, const std::string& what) const {
    throw ContentError(where_ + "." + field + ": " + what);
  }

 protected:
  void ObjectRef(const char* n, RefBase& v, ComponentCheck check) override;
  void ObjectRefList(const char* n, RefList v, ComponentCheck check) override;

 private:
  // Looks a field up and marks its key as taken. An absent key gives null and the caller leaves
  // the field alone, so it keeps the component's default or, in an override, the value copied from
  // the template.
  const json* Get(const char* n) {
    auto it = fields_.find(n);
    if (it == fields_.end()) return nullptr;
    const std::string* key = &it.key();
    // Keys are compared by address, since it.key() refers to the key stored in the JSON object. A
    // component that describes one name twice still counts it once, which the size comparison in
    // ReadFields depends on.
    if (std::find(taken.begin(), taken.end(), key) == taken.end()) taken.push_back(key);
    return &*it;
  }
  // Whole numbers pass as well: 2 is read as 2.0.
  float Number(const json& j, const char* n) const {
    if (!j.is_number()) Fail(n, "expected a number, got " + KindOf(j));
    return j.get<float>();
  }
  int Integer(const json& j, const char* n) const {
    // Read as double so that large unsigned and float values are range-checked too.
    if (j.is_number_integer() || (j.is_number_float() && j.get<double>() == std::floor(j.get<double>()))) {
      // 3 and 3.0 both give 3, 3.5 never gets here, and 3e9 is refused as out of range. A double
      // holds every 32-bit integer exactly, so nothing is lost on the way, and the range test must
      // precede the cast, which is undefined for values that do not fit.
      double d = j.get<double>();
      if (d < INT32_MIN || d > INT32_MAX) Fail(n, "integer out of range");
      return static_cast<int>(d);
    }
    Fail(n, "expected an integer, got " + KindOf(j));
  }
  std::string Text(const json& j, const char* n) const {
    if (!j.is_string()) Fail(n, "expected text, got " + KindOf(j));
    return j.get<std::string>();
  }
  // Accepts lists of min to max entries, both included, so callers may index the first `min`
  // results without a check.
  std::vector<float> Numbers(const json& j, const char* n, std::size_t min, std::size_t max) const {
    if (!j.is_array() || j.size() < min || j.size() > max)
      Fail(n, "expected a list of " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) +
                  " numbers, got " + KindOf(j));
    std::vector<float> out;
    for (auto& e : j) out.push_back(Number(e, n));
    return out;
  }
  Vector3 ToVector3(const json& j, const char* n) const {
    auto a = Numbers(j, n, 3, 3);
    return {a[0], a[1], a[2]};
  }
  Color ToColor(const json& j, const char* n) const {
    // "#ff8000" is read as 0xff8000, gains an opaque alpha to become 0xff8000ff, and gives 1,
    // about 0.502, 0 and 1. With nine characters the alpha comes from the text.
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      // The search starts after the '#', and for a shorter text it finds nothing and reports true;
      // the length test on the next line is what turns those away.
      bool hex = s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
      if ((s.size() == 7 || s.size() == 9) && s[0] == '#' && hex) {
        unsigned long v = std::stoul(s.substr(1), nullptr, 16);
        if (s.size() == 7) v = (v << 8) | 0xff;
        return {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
                (v & 0xff) / 255.0f};
      }
      Fail(n, "expected a colour as \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a], got \"" + s + "\"");
    }
    // Listed channels are taken as written, neither divided by 255 nor clamped. With three entries
    // alpha is 1.
    auto a = Numbers(j, n, 3, 4);
    return {a[0], a[1], a[2], a.size() == 4 ? a[3] : 1.0f};
  }
  // Converts the entries in order with `each`, which throws on a bad one; no partial list is
  // returned.
  template <class T, class F>
  std::vector<T> ListOf(const json& j, const char* n, F&& each) const {
    if (!j.is_array()) Fail(n, "expected a list, got " + KindOf(j));
    std::vector<T> out;
    for (auto& e : j) out.push_back(each(e));
    return out;
  }
  std::string Asset(const json& j, const char* n, const std::string& kind) const;
  bool TemplateExists(const std::string& name) const;

  Builder& b_;
  const json& fields_;
  std::string where_;
};

// Builds one document with its includes, and owns the new objects until BuildDocument returns
// them. A second Builder on the same thread, made while the first is alive, is a template being
// read on the way and uses the first one's names and passed checks.
class Builder {
 public:
  // Templates read during a load are read by builders of their own; they share the names
  // of the outermost load.
  Builder() : names_(loadNames ? *loadNames : ownNames_), passed_(loadPassed ? *loadPassed : ownPassed_) {
    if (!loadNames) loadNames = &ownNames_;
    if (!loadPassed) loadPassed = &ownPassed_;
  }
  // Only the outermost Builder finds its own members here, so a nested one leaves the shared
  // pointers set for the load still running.
  ~Builder() {
    if (loadNames == &ownNames_) loadNames = nullptr;
    if (loadPassed == &ownPassed_) loadPassed = nullptr;
  }
  PassedChecks& passed() { return passed_; }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // Roots come back detached, and the caller must either add them to the scene or discard them.
  std::vector<GameObject*> BuildFile(const fs::path& file) {
    std::string shown = names_.Of(file);
    json doc = ReadJson(file, shown);
    return BuildDocument(doc, file, std::move(shown));
  }

  // Any failure, in building or in resolving, discards what was made so far and passes the error
  // on. Includes are looked up relative to `file`, so it matters even when the JSON came from
  // memory.
  std::vector<GameObject*> BuildDocument(const json& doc, const fs::path& file, std::string shown) {
    try {
      PushFile(file, std::move(shown));
      std::vector<GameObject*> roots;
      BuildList(ObjectsOf(doc), nullptr, "", roots);
      // Resolve while the file is still current, so its errors can name it.
      Resolve(roots);
      files_.pop_back();
      return roots;
    } catch (...) {
      // Discarding the roots is enough: other objects are parented as soon as they are created and
      // hang below one of these.
      for (GameObject* g : built_) World::Get().DiscardDetached(g);
      built_.clear();
      throw;
    }
  }

  // Needs a file on the stack; valid between PushFile and the matching pop.
  const std::string& Current() const { return *files_.back().shown; }
  // Filled by Readers while the tree is built and worked through by Resolve, because a path may
  // name an object that appears later in the file.
  std::vector<PendingRef> refs;
  struct PendingTemplate {
    const void* field;
    TemplateRef* target;
    std::string name;
    std::string where;
  };
  std::vector<PendingTemplate> templateRefs;

  // A field read a second time (given in "components", then in "override") forgets what it
  // was given first: the new read may resize a list, leaving the old targets dangling.
  void Supersede(const void* field) {
    // The first read of a field only records its address. When "components" gave a list of three
    // targets and "override" gives one, the second read removes the three entries before the list
    // is resized.
    if (pendingFields_.insert(field).second) return;
    std::erase_if(refs, [&](const PendingRef& r) { return r.field == field; });
    std::erase_if(templateRefs, [&](const PendingTemplate& t) { return t.field == field; });
  }

 private:
  // The object list of the current file, a scene or an included part alike.
  const json& ObjectsOf(const json& doc) const {
    if (!doc.is_object()) throw ContentError(Current() + ": expected an object with \"objects\"");
    for (auto& [k, v] : doc.items())
      if (k != "objects") throw ContentError(Current() + ": unknown key \"" + k + "\"");
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) throw ContentError(Current() + ": expected \"objects\": [...]");
    return *it;
  }

  // True when `file` is one of the files being read, so including it would never end.
  bool Including(const fs::path& file) const {
    // Compared after making the paths absolute and folding "." and "..", so
    // scenes/../scenes/a.json counts as scenes/a.json. Only files still open on the stack matter:
    // including the same part twice side by side is allowed.
    auto normal = [](const fs::path& p) { return fs::absolute(p).lexically_normal(); };
    for (const File& f : files_)
      if (normal(f.path) == normal(file)) return true;
    return false;
  }

  // Appends the built objects to `out` in file order. An include is replaced by the objects of its
  // file, under the same parent, so a part included at the top level contributes roots.
  void BuildList(const json& list, GameObject* parent, const std::string& parentPath, std::vector<GameObject*>& out) {
    for (auto& entry : list) {
      if (!entry.is_object()) throw ContentError(Current() + ": " + parentPath + ": every object entry is a {...}");
      if (auto inc = entry.find("include"); inc != entry.end()) {
        if (entry.size() != 1 || !inc->is_string())
          throw ContentError(Current() + ": " + parentPath + ": an include entry is {\"include\": \"file.json\"}");
        // Relative to the folder of the file that holds the include, which within a nested part is
        // not the scene's folder.
        fs::path file = files_.back().path.parent_path() / inc->get<std::string>();
        if (Including(file))
          throw ContentError(Current() + ": " + (parentPath.empty() ? "/" : parentPath) + ": include: \"" +
                             inc->get<std::string>() + "\" includes itself");
        std::string shown = names_.Of(file);
        json doc = ReadJson(file, shown);
        // From here Current() names the part, so errors and writtenIn_ point to it rather than to
        // the including file.
        PushFile(file, std::move(shown));
        BuildList(ObjectsOf(doc), parent, parentPath, out);
        files_.pop_back();
        continue;
      }
      out.push_back(BuildObject(entry, parent, parentPath));
    }
  }

  // Builds one object and everything below it. The steps run from the copy or new object through
  // its own settings, components and overrides to its children, and later steps rely on earlier
  // ones.
  GameObject* BuildObject(const json& j, GameObject* parent, const std::string& parentPath) {
    static const std::set<std::string> keys = {"name",       "tag",      "active",   "position", "rotation",
                                               "scale",      "components", "children", "template", "override", "layer"};
    std::string name = "GameObject";
    if (auto n = j.find("name"); n != j.end()) {
      if (!n->is_string()) throw ContentError(Current() + ": " + parentPath + "/?: name: expected text, got " + KindOf(*n));
      name = n->get<std::string>();
    } else if (auto t = j.find("template"); t != j.end() && t->is_string()) {
      // Without a name of its own, an object made from a template is called after the template.
      // References find objects by name, so this is also the name to use in their paths.
      name = t->get<std::string>();
    }
    std::string path = parentPath + "/" + name;
    for (auto& [k, v] : j.items())
      if (!keys.count(k)) throw ContentError(Current() + ": " + path + ": unknown key \"" + k + "\"");

    GameObject* g;
    if (auto t = j.find("template"); t != j.end()) {
      if (!t->is_string()) throw ContentError(Current() + ": " + path + ": template: expected a template name");
      // The prototype is finished before it is copied: its own Builder has already resolved its
      // references and run the validators on it.
      GameObject* proto = TemplateFor(t->get<std::string>(), Current() + ": " + path + ": template");
      g = CopyTree(*proto);
      g->SetName(name);
    } else {
      g = World::Get().NewDetached(name);
    }
    // Recorded at once, so that an error in any later step still gets this root discarded.
    if (!parent) built_.push_back(g);
    // Covers only the object written in this entry. Objects that a template copy brings along have
    // no entry, and Resolve reports them under the file of the nearest ancestor that has one.
    writtenIn_[g] = files_.back().shown;
    // Parented before the transform is read, since position, rotation and scale are set as local
    // values.
    if (parent) g->transform().SetParent(&parent->transform(), false);

    auto where = [&](const char* key) { return Current() + ": " + path + ": " + key; };
    if (auto v = j.find("tag"); v != j.end()) {
      if (!v->is_string()) throw ContentError(where("tag") + ": expected text, got " + KindOf(*v));
      g->SetTag(v->get<std::string>());
    }
    if (auto v = j.find("layer"); v != j.end()) {
      // Read as long long so large values cannot slip through: 4294967296 stays above 31, and an
      // unsigned value too big for the type turns negative. Unlike integer fields of components,
      // 3.0 is refused here.
      if (!v->is_number_integer() || v->get<long long>() < 0 || v->get<long long>() > 31)
        throw ContentError(where("layer") + ": expected a whole number from 0 to 31");
      g->SetLayer(v->get<int>());
    }
    if (auto v = j.find("active"); v != j.end()) {
      if (!v->is_boolean()) throw ContentError(where("active") + ": expected true or false, got " + KindOf(*v));
      g->SetActive(v->get<bool>());
    }
    auto vec = [&](const char* key, std::size_t min, std::size_t max) -> std::vector<float> {
      // On a const object, operator[] requires the key to exist, so callers test contains() first.
      const json& v = j[key];
      if (!v.is_array() || v.size() < min || v.size() > max)
        throw ContentError(where(key) + ": expected a list of " + std::to_string(min) +
                           (min == max ? "" : " or " + std::to_string(max)) + " numbers");
      std::vector<float> out;
      for (auto& e : v) {
        if (!e.is_number()) throw ContentError(where(key) + ": expected numbers, got " + KindOf(e));
        out.push_back(e.get<float>());
      }
      return out;
    };
    if (j.contains("position")) {
      auto p = vec("position", 3, 3);
      g->transform().SetLocalPosition({p[0], p[1], p[2]});
    }
    if (j.contains("rotation")) {
      auto r = vec("rotation", 3, 4);
      // Three numbers are Euler angles; four are handed to the quaternion as they stand, without
      // normalising.
      g->transform().SetLocalRotation(r.size() == 3 ? Quaternion::Euler(r[0], r[1], r[2])
                                                    : Quaternion{r[0], r[1], r[2], r[3]});
    }
    if (j.contains("scale")) {
      auto s = vec("scale", 3, 3);
      g->transform().SetLocalScale({s[0], s[1], s[2]});
    }
    if (auto comps = j.find("components"); comps != j.end()) {
      if (!comps->is_array()) throw ContentError(where("components") + ": expected a list");
      // On an object made from a template these are added to the components it was copied with;
      // changing a copied one is the job of "override".
      for (auto& c : *comps) BuildComponent(*g, c, path);
    }
    if (auto over = j.find("override"); over != j.end()) {
      if (!j.contains("template"))
        throw ContentError(where("override") + ": only an object made from a \"template\" overrides its fields");
      if (!over->is_object()) throw ContentError(where("override") + ": expected {\"Component\": {fields}}");
      for (auto& [type, fields] : over->items()) {
        Component* target = nullptr;
        // The first component with that type name is the one changed, so with two of a type the
        // later one cannot be reached. Components added just above are found as well.
        for (auto& c : g->components())
          if (type == c->TypeName()) {
            target = c.get();
            break;
          }
        if (!target) throw ContentError(where("override") + ": the template has no component " + type);
        ReadFields(*target, fields, path);
      }
    }
    if (auto children = j.find("children"); children != j.end()) {
      if (!children->is_array()) throw ContentError(where("children") + ": expected a list");
      // Children are already attached to g when they are built, so the returned list has no use.
      // They join those a template copy brought.
      std::vector<GameObject*> ignored;
      BuildList(*children, g, path, ignored);
    }
    return g;
  }

  // A left-out "enabled" or "fields" keeps what AddComponent set up.
  void BuildComponent(GameObject& g, const json& c, const std::string& path) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      throw ContentError(Current() + ": " + path + ": every component is {\"type\": \"Name\", \"fields\": {...}}");
    std::string type = c["type"].get<std::string>();
    for (auto& [k, v] : c.items())
      if (k != "type" && k != "enabled" && k != "fields")
        throw ContentError(Current() + ": " + path + ": " + type + ": unknown key \"" + k + "\"");
    Component* comp = g.AddComponent(type);
    if (!comp) throw ContentError(Current() + ": " + path + ": unknown component " + type);
    if (auto e = c.find("enabled"); e != c.end()) {
      if (!e->is_boolean()) throw ContentError(Current() + ": " + path + ": " + type + ".enabled: expected true or false");
      comp->SetEnabled(e->get<bool>());
    }
    if (auto f = c.find("fields"); f != c.end()) ReadFields(*comp, *f, path);
  }

  // Used for new components and for overrides alike; in both cases only the keys present are
  // changed. Values are read before unknown keys are looked for, so a bad value is reported ahead
  // of a misspelt name.
  void ReadFields(Component& comp, const json& fields, const std::string& path) {
    std::string where = Current() + ": " + path + ": " + comp.TypeName();
    if (!fields.is_object()) throw ContentError(where + ": fields: expected {...}");
    Reader reader(*this, fields, where);
    comp.Describe(reader);
    // Each key taken is a different one of the object's: as many taken as given, none is unknown.
    if (reader.taken.size() == fields.size()) return;
    for (const auto& item : fields.items()) {
      const std::string& key = item.key();
      // Reached only when some key was not taken. With "a" and "b" given and only "a" described,
      // this reports "b".
      if (std::none_of(reader.taken.begin(), reader.taken.end(), [&](const std::string* t) { return *t == key; }))
        throw ContentError(where + "." + key + ": unknown field");
    }
  }

  // Runs in three steps: object references, template references, then validators, which therefore
  // see the fields already filled in.
  void Resolve(const std::vector<GameObject*>& roots) {
    for (auto& r : refs) {
      // The search covers the roots of this document, so a reference cannot reach objects that are
      // already in the scene.
      GameObject* target = World::FindPath(roots, r.path, false);
      if (!target) throw ContentError(r.where + ": no object at \"" + r.path + "\"");
      // No check means that the field refers to the object itself; otherwise the first component
      // the check accepts is taken.
      if (!r.check) {
        r.target->Set(target);
        continue;
      }
      Component* found = nullptr;
      for (auto& c : target->components())
        if (r.check(c.get())) {
          found = c.get();
          break;
        }
      if (!found) throw ContentError(r.where + ": \"" + r.path + "\" has no component of the referenced type");
      r.target->Set(found);
    }
    for (auto& t : templateRefs) {
      try {
        // Gives null when the named template is still being read, as when a template has a field
        // naming itself; the name stays in the field.
        t.target->prototype = Template(t.name);
      } catch (const ContentError& e) {
        throw ContentError(t.where + ": " + e.what());
      }
    }
    // Each check keeps its own list, so the first problem told is that of the first check that found one.
    // A problem is told with the file its object was written in: an included part, or for
    // what a template copy brought along, the file that placed the copy.
    std::vector<std::vector<std::string>> errors(Validators().size());
    GameObject::UncachedLookups once;
    // A std::function, because the lambda calls itself for the children. A parent is checked
    // before its children, and `file` is passed down as the fallback for objects without an entry
    // in writtenIn_.
    std::function<void(GameObject&, const std::string&)> check = [&](GameObject& g, const std::string& outer) {
      auto it = writtenIn_.find(&g);
      const std::string& file = it != writtenIn_.end() ? *it->second : outer;
      for (std::size_t i = 0; i < errors.size(); ++i) {
        // Validators append to a list shared by all objects, so only the new entries get the
        // prefix: a list that grew from two to three has just index 2 changed.
        std::size_t before = errors[i].size();
        Validators()[i](g, errors[i]);
        for (std::size_t k = before; k < errors[i].size(); ++k) errors[i][k] = file + ": " + errors[i][k];
      }
      for (Transform* c : g.transform().children()) check(c->gameObject(), file);
    };
    for (GameObject* r : roots) check(*r, Current());
    for (auto& e : errors)
      if (!e.empty()) throw ContentError(e.front());
  }

  // A template used here; its own errors are told together with the place that uses it.
  static GameObject* TemplateFor(const std::string& name, const std::string& where) {
    // A null from Template means the template is being read further up the call chain. Copying
    // needs the finished object, so here that is an error, while a TemplateRef field may stay
    // null.
    GameObject* proto = nullptr;
    try {
      proto = Template(name);
    } catch (const ContentError& e) {
      throw ContentError(where + ": " + e.what());
    }
    if (!proto) throw ContentError(where + ": template \"" + name + "\" is used inside itself");
    return proto;
  }

  void PushFile(const fs::path& file, std::string shown) {
    // A deque keeps its elements in place when it grows at the end, so the pointers in files_ and
    // writtenIn_ stay valid. The names also outlive the pop of their file, which the validator
    // messages need.
    shownNames_.push_back(std::move(shown));
    files_.push_back({file, &shownNames_.back()});
  }

  // The files being read, innermost last, each with its name as messages show it.
  struct File {
    fs::path path;
    const std::string* shown;
  };
  std::vector<File> files_;
  // Points to the names of the outermost Builder on this thread, or is null when no load is
  // running. Loads on different threads do not share them.
  static inline thread_local ShownNames* loadNames = nullptr;
  ShownNames ownNames_;
  ShownNames& names_;
  static inline thread_local PassedChecks* loadPassed = nullptr;
  PassedChecks ownPassed_;
  PassedChecks& passed_;
  std::deque<std::string> shownNames_;  // every file read, kept for the objects written in it
  std::unordered_map<const GameObject*, const std::string*> writtenIn_;
  // Top-level objects only, those of included files among them.
  std::vector<GameObject*> built_;
  std::set<const void*> pendingFields_;
};

// An absent key or a null registers nothing and leaves the field as it is. The address of the
// field serves both as its identity for Supersede and as the target to fill.
void Reader::ObjectRef(const char* n, RefBase& v, ComponentCheck check) {
  const json* j = Get(n);
  if (!j || j->is_null()) return;
  if (!j->is_string()) Fail(n, "expected an object path like \"/Root/Child\", got " + KindOf(*j));
  b_.Supersede(&v);
  b_.refs.push_back({&v, &v, j->get<std::string>(), check, where_ + "." + n});
}

void Reader::ObjectRefList(const char* n, RefList v, ComponentCheck check) {
  const json* j = Get(n);
  if (!j) return;
  if (!j->is_array()) Fail(n, "expected a list of object paths, got " + KindOf(*j));
  b_.Supersede(v.list);
  // Resized to its final length before any element address is taken, since growing it later could
  // move the elements. A null entry keeps its place, so indices match the file: ["/A", null, "/B"]
  // gives three elements with the middle one unset.
  v.resize(v.list, j->size());
  for (std::size_t i = 0; i < j->size(); ++i) {
    const json& e = (*j)[i];
    if (e.is_null()) continue;
    if (!e.is_string()) Fail(n, "expected object paths, got " + KindOf(e));
    b_.refs.push_back(
        {v.list, &v.at(v.list, i), e.get<std::string>(), check, where_ + "." + n + "[" + std::to_string(i) + "]"});
  }
}

void Reader::Field(const char* n, TemplateRef& v) {
  const json* j = Get(n);
  if (!j || j->is_null()) return;
  v.name = Text(*j, n);
  // Only the presence of the file is tested here; reading it waits for Resolve. That lets a
  // template name itself in a field without loading itself again.
  if (!TemplateExists(v.name)) Fail(n, "no template named \"" + v.name + "\"");
  b_.Supersede(&v);
  b_.templateRefs.push_back({&v, &v, v.name, where_ + "." + n});
}

void Reader::Field(const char* n, std::vector<TemplateRef>& v) {
  const json* j = Get(n);
  if (!j) return;
  if (!j->is_array()) Fail(n, "expected a list of template names, got " + KindOf(*j));
  b_.Supersede(&v);
  // Replaces the old elements and fixes the length first, because &v[i] is kept below until
  // Resolve. Null entries stay as empty references.
  v.assign(j->size(), TemplateRef{});
  for (std::size_t i = 0; i < j->size(); ++i) {
    if ((*j)[i].is_null()) continue;
    v[i].name = Text((*j)[i], n);
    if (!TemplateExists(v[i].name)) Fail(n, "no template named \"" + v[i].name + "\"");
    b_.templateRefs.push_back({&v, &v[i], v[i].name, where_ + "." + n + "[" + std::to_string(i) + "]"});
  }
}

// Returns the path unchanged when it passes. A null or empty text means no asset and is not
// checked at all.
std::string Reader::Asset(const json& j, const char* n, const std::string& kind) const {
  if (j.is_null()) return {};
  std::string path = Text(j, n);
  if (path.empty()) return path;
  // The test is on the text, so ".." is refused even within a name such as "a..b.png".
  if (path.find("..") != std::string::npos || path[0] == '/') Fail(n, "asset paths stay inside content/: \"" + path + "\"");
  auto& passed = b_.passed().assets;
  if (passed.count({kind, path})) return path;
  // A registered check replaces the plain file test and returns an empty text for success,
  // otherwise the message to show. Kinds without one only need a regular file at that path.
  auto it = AssetKinds().find(kind);
  std::string error = it != AssetKinds().end() && it->second
                          ? it->second(path)
                          : (fs::is_regular_file(Root() / path) ? "" : "no file content/" + path);
  if (!error.empty()) Fail(n, error);
  // Reached only on success, since Fail throws.
  passed.emplace(kind, path);
  return path;
}

bool Reader::TemplateExists(const std::string& name) const {
  auto& passed = b_.passed().templates;
  if (passed.count(name)) return true;
  if (!fs::exists(Root() / "templates" / (name + ".json"))) return false;
  passed.insert(name);
  return true;
}

}  // namespace

// Uses a fresh ShownNames per call, so nothing resolved here is kept for the next one.
std::string Shown(const fs::path& p) { return ShownNames().Of(p); }

// Leaves the template cache alone: prototypes built under the earlier root are still returned
// until ClearTemplates is called.
void SetRoot(const fs::path& root) { RootPath() = root; }
const fs::path& Root() { return RootPath(); }
// Joins the paths without checking that anything exists there.
fs::path Resolve(const std::string& relative) { return RootPath() / relative; }

// Registering a kind again replaces its check.
void RegisterAssetKind(const std::string& kind, AssetCheck check) { AssetKinds()[kind] = std::move(check); }
// The order of adding matters: when several validators find problems, the one added first has its
// problem reported.
void AddValidator(Validator v) { Validators().push_back(std::move(v)); }

void LoadScene(const std::string& name) {
  Builder b;
  auto roots = b.BuildFile(Root() / "scenes" / (name + ".json"));
  // Roots are added only after the whole file has been built and checked, so a scene with an error
  // adds nothing to the world.
  for (GameObject* r : roots) World::Get().AddToScene(r);
}

// `file` names the text in messages and sets the folder its includes start from; the text itself
// is not read from there. The returned roots are already in the scene.
std::vector<GameObject*> LoadSceneText(const std::string& text, const std::string& file) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    throw ContentError(file + ": malformed JSON: " + e.what());
  }
  Builder b;
  auto roots = b.BuildDocument(doc, file, Shown(file));
  for (GameObject* r : roots) World::Get().AddToScene(r);
  return roots;
}

// Returns the cached prototype or reads its file. Null means just one thing, that this template is
// being read at the moment; other failures throw. The object stays detached and belongs to the
// cache, so callers copy it.
GameObject* Template(const std::string& name) {
  auto& cache = Templates();
  if (auto it = cache.find(name); it != cache.end() && it->second) return it->second.get();
  if (TemplatesLoading().count(name)) return nullptr;  // a template that copies itself resolves after loading
  TemplatesLoading().insert(name);
  try {
    Builder b;
    fs::path file = Root() / "templates" / (name + ".json");
    auto roots = b.BuildFile(file);
    // Cleared as soon as the file is read; the second erase in the handler is harmless when the
    // error comes after this point.
    TemplatesLoading().erase(name);
    if (roots.size() != 1) {
      // BuildFile has returned, so its own clean-up no longer applies and the roots must be
      // discarded here.
      for (GameObject* r : roots) World::Get().DiscardDetached(r);
      throw ContentError(Shown(file) + ": a template holds exactly one root object");
    }
    cache[name] = roots[0];
    return roots[0];
  } catch (...) {
    TemplatesLoading().erase(name);
    throw;
  }
}

void ClearTemplates() {
  // Entries whose object is already gone are skipped.
  for (auto& [name, ref] : Templates())
    if (GameObject* g = ref.get()) World::Get().DiscardDetached(g);
  Templates().clear();
}

// Goes through the same building, resolving and validating as LoadScene, then throws the objects
// away. Templates it needed remain cached.
void CheckScene(const std::string& name) {
  Builder b;
  for (GameObject* r : b.BuildFile(Root() / "scenes" / (name + ".json"))) World::Get().DiscardDetached(r);
}

namespace {
bool checking = false;
}  // namespace

bool Checking() { return checking; }

// Collects one message per failing file, since the first problem ends the load of that file, and
// goes on with the next.
std::vector<std::string> CheckAll() {
  checking = true;
  struct Done {
    // Resets the flag in a destructor, so that it is cleared even when an exception other than
    // ContentError leaves the function.
    ~Done() { checking = false; }
  } done;
  std::vector<std::string> errors;
  auto each = [&](const char* folder, bool isTemplate) {
    fs::path dir = Root() / folder;
    // A missing folder counts as having nothing to check.
    if (!fs::is_directory(dir)) return;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the messages in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
      try {
        if (isTemplate)
          Template(f.stem().string());
        else
          CheckScene(f.stem().string());
      } catch (const ContentError& e) {
        errors.push_back(e.what());
      }
    }
  };
  // Templates that load here are cached and reused by the scenes. A broken one is not cached, so
  // each scene that uses it tries it again and reports it along with the place of use.
  each("templates", true);
  each("scenes", false);
  return errors;
}

}  // namespace engine::Content
