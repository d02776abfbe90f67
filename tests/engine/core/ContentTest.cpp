/*
 * Writes small scene, part and template files into a scratch content folder, loads them through
 * Content, and checks either the objects that appear in the World or the text of the ContentError
 * that is thrown. The fixture sets the content root before a test writes its files, and a test
 * must write a file before the load that reads it. The World, the loaded templates, the component
 * types and the added validators are shared state, so the tests drop templates between loads and
 * guard against adding a validator twice. The last test goes the other way and reads a loaded
 * world back as snapshot text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "CoreFixture.h"
#include "engine/core/Content.h"
#include "engine/core/Snapshot.h"

using namespace engine;
using namespace coretest;
namespace fs = std::filesystem;

namespace {
// Gives a test an empty content folder with one ready template, Crate, on top of what Frame sets
// up.
class ContentTest : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    // The process id keeps parallel runs apart. Tests within one process reuse the same path, so
    // the removal in TearDown is what stops one test's files from reaching the next.
    root_ = fs::temp_directory_path() / ("vornal-content-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "scenes" / "parts");
    // Write does not create folders, so those the tests write into must exist beforehand.
    fs::create_directories(root_ / "templates");
    Content::SetRoot(root_);
    // The Recorder refers to the template's own child by the path it has inside the template,
    // "/Crate/Lid". An object made from it under another name must still find its own Lid.
    Write("templates/Crate.json",
          R"({"objects": [{"name": "Crate", "tag": "Enemy", "components": [{"type": "Recorder", "fields": {"Label": "crate", "Other": "/Crate/Lid"}}],
              "children": [{"name": "Lid"}]}]})");
  }
  void TearDown() override {
    // Templates stay loaded after use, so they are dropped before the files they came from are
    // removed.
    Content::ClearTemplates();
    Frame::TearDown();
    fs::remove_all(root_);
  }
  // Replaces a file that is already there. The stream is a temporary, so the text is flushed and
  // closed by the end of the statement and a load right after it sees the whole file.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  fs::path root_;
};

// Names a template in an authored field.
class Spawner : public Component {
  VORNAL_COMPONENT(Spawner)
 public:
  // Loading a scene also checks the template named here, so a broken one is reported against
  // Spawner.What although nothing has spawned it.
  TemplateRef What;
  void Describe(Describer& d) override { d.Field("What", What); }
};

// Holds a list of references.
class Holder : public Component {
  VORNAL_COMPONENT(Holder)
 public:
  std::vector<Ref<GameObject>> Refs;
  void Describe(Describer& d) override { d.Field("Refs", Refs); }
};

// A content check that finds fault with every object tagged "Flawed".
void AddFlawedCheck() {
  static bool added = false;
  // exchange returns the old value: false on the first call, which goes on to add the check, and
  // true afterwards. Added twice, the check would report the same object twice.
  if (std::exchange(added, true)) return;
  // The check gives just the object's path and the problem, such as "/A/P/Q: tag: flawed". The
  // loader puts the file name in front.
  Content::AddValidator([](GameObject& g, std::vector<std::string>& errors) {
    if (g.tag() == "Flawed") errors.push_back(g.Path() + ": tag: flawed");
  });
}
}  // namespace

TEST_F(ContentTest, BuildsObjectsResolvesReferencesIncludesAndTemplates) {
  Write("scenes/parts/extra.json", R"({"objects": [{"name": "Extra", "active": false}]})");
  // Covers in one load a reference to an object that comes later in the file, an included part,
  // and a template with a new name and an overridden field.
  Write("scenes/Test.json", R"({"objects": [
      {"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Recorder", "fields": {"Label": "a", "Other": "/B/C", "Hits": 4}}]},
      {"name": "B", "children": [{"name": "C", "tag": "Player"}]},
      {"include": "parts/extra.json"},
      {"template": "Crate", "name": "Crate1", "position": [0, 0, 9], "override": {"Recorder": {"Hits": 2}}}
  ]})");
  Content::LoadScene("Test");
  auto& w = World::Get();
  GameObject* a = w.Find("/A");
  ASSERT_NE(a, nullptr);
  auto* r = a->GetComponent<Recorder>();
  EXPECT_EQ(r->Hits, 4);
  EXPECT_EQ(r->Other.get(), w.Find("/B/C"));
  // A turn of 90 degrees about y takes forward from +z to +x, which is right.
  EXPECT_NEAR((a->transform().forward() - Vector3::right()).magnitude(), 0, 1e-5f);
  // The roots are A, B, Extra and Crate1; C is a child of B. An include puts its objects where it
  // stands in the list, so Extra is at index 2.
  EXPECT_EQ(w.roots().size(), 4u);
  EXPECT_FALSE(w.roots()[2]->activeSelf());
  GameObject* crate = w.Find("/Crate1");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->tag(), "Enemy");
  // The override changes Hits alone; the tag and the reference still come from the template.
  EXPECT_EQ(crate->GetComponent<Recorder>()->Hits, 2);
  // The object is now called Crate1, yet the template's "/Crate/Lid" leads to the Lid of this very
  // copy.
  EXPECT_EQ(crate->GetComponent<Recorder>()->Other.get(), &crate->transform().GetChild(0)->gameObject());
  EXPECT_EQ(Only("a").front(), "Awake");
}

// Holder is first given "/Gone", which names no object, and then nine references to B. The load
// would fail if the replaced reference were still looked up, and the size of 9 shows that the
// lists are not joined.
TEST_F(ContentTest, AnOverrideReplacesAListOfReferencesGivenBefore) {
  RegisterComponent<Holder>();
  Write("scenes/Test.json", R"({"objects": [{"name": "B"},
      {"template": "Crate", "components": [{"type": "Holder", "fields": {"Refs": ["/Gone"]}}],
       "override": {"Holder": {"Refs": ["/B", "/B", "/B", "/B", "/B", "/B", "/B", "/B", "/B"]}}}]})");
  Content::LoadScene("Test");
  GameObject* b = World::Get().Find("/B");
  // The scene entry gives no name, so the object keeps the template's own, Crate.
  auto* holder = World::Get().Find("/Crate")->GetComponent<Holder>();
  ASSERT_EQ(holder->Refs.size(), 9u);
  for (auto& r : holder->Refs) EXPECT_EQ(r.get(), b);
}

// The files written first are the faulty parts and templates that the cases pull in. Each case is
// then loaded as scenes/Bad.json and must throw a ContentError containing its message, leaving the
// world empty.
TEST_F(ContentTest, EachMistakeGivesOneMessageNamingFileObjectAndField) {
  RegisterComponent<Spawner>();
  RegisterComponent<Holder>();
  AddFlawedCheck();
  Write("templates/Broken.json", R"({"objects": [{"name": "Broken", "components": [{"type": "Nope"}]}]})");
  // Loop contains itself, so loading it must stop with an error instead of nesting without end.
  Write("templates/Loop.json", R"({"objects": [{"name": "Loop", "children": [{"template": "Loop"}]}]})");
  Write("scenes/parts/typo.json", R"({"objects": [], "typo": 1})");
  Write("scenes/parts/flawed.json", R"({"objects": [{"name": "P", "children": [{"name": "Q", "tag": "Flawed"}]}]})");
  Write("scenes/parts/fine.json", R"({"objects": [{"name": "P"}]})");
  // A folder with the name of a template file: the path exists, but there is nothing to read as
  // text.
  fs::create_directories(root_ / "templates" / "Folder.json");
  // 1e400 is beyond the largest double, about 1.8e308, so the parser itself refuses the file and
  // no object or field is named.
  Write("templates/Huge.json", R"({"objects": [{"name": "Huge", "position": [0, 1e400, 0]}]})");
  Write("templates/Twins.json", R"({"objects": [{"name": "One"}, {"name": "Two", "children": [{"name": "Kid"}]}]})");
  struct Case {
    // Some numbers would look valid if cut to 32 bits: 4294967297 is 2^32 + 1 and would pass as
    // layer 1, and 18446744073709551615 is 2^64 - 1 and would become -1. Both must be refused as
    // out of range.
    const char* text;
    // Need only occur somewhere in the error. Messages that end in a colon and a space leave open
    // the detail that follows, such as the parser's own words.
    const char* message;
  } cases[] = {
      {R"({"objects": [ {"name": "A",, ]})", "scenes/Bad.json: malformed JSON"},
      {R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})", "scenes/Bad.json: malformed JSON: "},
      {R"({"objects": [{"template": "Huge"}]})", "templates/Huge.json: malformed JSON: "},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "scenes/Bad.json: /A: unknown component Nope"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"Lable": "x"}}]}]})",
       "scenes/Bad.json: /A: Recorder.Lable: unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"Hits": "many"}}]}]})",
       "scenes/Bad.json: /A: Recorder.Hits: expected an integer, got text"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "fields": {"Other": "/A/Missing"}}]}]}]})",
       "scenes/Bad.json: /A/B: Recorder.Other: no object at \"/A/Missing\""},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})", "scenes/Bad.json: /A: position: expected a list of 3 numbers"},
      {R"({"objects": [{"name": "A", "colour": "red"}]})", "scenes/Bad.json: /A: unknown key \"colour\""},
      {R"({"objects": [{"include": "parts/none.json"}]})", "scenes/parts/none.json: cannot be read"},
      {R"({"objects": [{"include": "parts"}]})", "scenes/parts: cannot be read (it is a directory)"},
      {R"({"objects": [{"template": "Folder"}]})", "templates/Folder.json: cannot be read (it is a directory)"},
      {R"({"objects": [{"template": "Crate", "override": {"Nope": {}}}]})",
       "scenes/Bad.json: /Crate: override: the template has no component Nope"},
      {R"({"things": []})", "scenes/Bad.json: unknown key \"things\""},
      {R"({"objects": [{"include": "parts/typo.json"}]})", "scenes/parts/typo.json: unknown key \"typo\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"Tint": "#zz0000"}}]}]})",
       "scenes/Bad.json: /A: Recorder.Tint: expected a colour as \"#rrggbb\""},
      {R"({"objects": [{"template": 5}]})", "scenes/Bad.json: /GameObject: template: expected a template name"},
      {R"({"objects": [{"name": 5}]})", "scenes/Bad.json: /?: name: expected text"},
      {R"({"objects": [{"template": "NoSuchTemplate"}]})", "templates/NoSuchTemplate.json: cannot be read"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "enabled": 1}]}]})",
       "scenes/Bad.json: /A: Recorder.enabled: expected true or false"},
      // A template's own mistake is told with the place that uses it.
      {R"({"objects": [{"name": "A", "children": [{"template": "Broken"}]}]})", "scenes/Bad.json: /A/Broken: template: "},
      {R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "fields": {"What": "Broken"}}]}]})",
       "scenes/Bad.json: /A: Spawner.What: "},
      {R"({"objects": [{"template": "Loop"}]})", "templates/Loop.json: /Loop/Loop: template: template \"Loop\" is used inside itself"},
      {R"({"objects": [{"include": "Bad.json"}]})", "scenes/Bad.json: /: include: \"Bad.json\" includes itself"},
      {R"({"objects": [{"template": "Twins"}]})", "templates/Twins.json: a template holds exactly one root object"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"Hits": 1e20}}]}]})",
       "scenes/Bad.json: /A: Recorder.Hits: integer out of range"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"Hits": 18446744073709551615}}]}]})",
       "scenes/Bad.json: /A: Recorder.Hits: integer out of range"},
      {R"({"objects": [{"name": "A", "layer": 4294967297}]})", "scenes/Bad.json: /A: layer: expected a whole number from 0 to 31"},
      {R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "Holder", "fields": {"Refs": ["/B"]}}],
           "override": {"Holder": {"Refs": ["/B", "/B", "/B", "/B", "/B", "/B", "/B", "/B", "/B"]}}}]})",
       "scenes/Bad.json: /A: override: only an object made from a \"template\" overrides its fields"},
      // A content check's problem names the file its object was written in.
      {R"({"objects": [{"name": "A", "children": [{"include": "parts/flawed.json"}]}]})",
       "scenes/parts/flawed.json: /A/P/Q: tag: flawed"},
      {R"({"objects": [{"include": "parts/fine.json"}, {"name": "A", "tag": "Flawed"}]})", "scenes/Bad.json: /A: tag: flawed"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case overwrites the same file, which is why the case that includes "Bad.json" includes
    // itself.
    Write("scenes/Bad.json", c.text);
    try {
      Content::LoadScene("Bad");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "loaded without error";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Holds also when good objects come before the faulty one, as with the included P ahead of the
    // flawed A.
    EXPECT_TRUE(World::Get().roots().empty()) << "nothing enters the scene from a bad file";
    // Dropped before the count, so that objects kept for templates are not taken for leftovers.
    // The next case then reads its templates afresh.
    Content::ClearTemplates();
    EXPECT_EQ(World::Get().objectCount(), 0u) << "nothing is left behind";
  }
}

// A file reached through links is named as the system resolves it, whether the link is a
// folder on the way or the file itself.
TEST_F(ContentTest, AMessageNamesAFileReachedThroughALinkAsResolved) {
  Write("scenes/parts/typo.json", R"({"objects": [], "typo": 1})");
  // The folder link and the file link both lead to parts/typo.json, whose unknown key makes the
  // load fail with a message that names the file.
  fs::create_directory_symlink(root_ / "scenes" / "parts", root_ / "scenes" / "linked");
  fs::create_symlink(root_ / "scenes" / "parts" / "typo.json", root_ / "scenes" / "alias.json");
  for (const char* include : {"linked/typo.json", "alias.json", "linked/../parts/typo.json"}) {
    SCOPED_TRACE(include);
    Write("scenes/Bad.json", std::string(R"({"objects": [{"include": ")") + include + "\"}]}");
    // fs::relative follows links before it compares the paths. Taken from the root's parent, the
    // result starts with the root folder's own name, followed by scenes/parts/typo.json.
    std::string expected = fs::relative(root_ / "scenes" / include, root_.parent_path()).string();
    // Checks the expectation itself: the three spellings must resolve to the one real file, or the
    // comparison below would prove nothing.
    ASSERT_EQ(expected, fs::path(root_.filename() / "scenes" / "parts" / "typo.json").string());
    try {
      Content::LoadScene("Bad");
      ADD_FAILURE() << "loaded without error";
    } catch (const ContentError& e) {
      // rfind with position 0 matches at the start alone, so the message must begin with the
      // resolved name; a match further in does not count.
      EXPECT_EQ(std::string(e.what()).rfind(expected + ": unknown key \"typo\"", 0), 0u) << e.what();
    }
  }
}

TEST_F(ContentTest, SnapshotWritesWorldPosesFieldsAndPaths) {
  // Q is authored at [0, 1, 0] under P at [10, 0, 0], so its world position is [10, 1, 0], and
  // that is what the snapshot must show.
  Write("scenes/Snap.json", R"({"objects": [
      {"name": "P", "position": [10, 0, 0], "children": [{"name": "Q", "position": [0, 1, 0],
        "components": [{"type": "Recorder", "fields": {"Other": "/P"}}]}]}]})");
  Content::LoadScene("Snap");
  // Keep belongs to no scene file, so the dump must list it under a DontDestroyOnLoad group of its
  // own.
  World::Get().DontDestroyOnLoad(World::Get().CreateObject("Keep"));
  // With -1 the text has no spaces or line breaks, which the searches below depend on.
  std::string dump = Snapshot::Dump(-1);
  EXPECT_NE(dump.find(R"({"name":"DontDestroyOnLoad","children":[{"name":"Keep","tag":"Untagged")"), std::string::npos)
      << dump;
  // The search spans several keys at once, so it also holds their order fixed: name, tag, active,
  // position.
  EXPECT_NE(dump.find(R"("name":"Q","tag":"Untagged","active":true,"position":[10.0,1.0,0.0])"), std::string::npos) << dump;
  // A reference is written as the path of its object, the same form in which a scene file gives
  // it.
  EXPECT_NE(dump.find(R"("Other":"/P")"), std::string::npos) << dump;
}
