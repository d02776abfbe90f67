/*
 * Pins down when the world calls component hooks and what its lookups return as objects are made,
 * shown, hidden, copied and destroyed. The hook tests build objects, run whole frames or single
 * passes and compare the shared event log with the sequence expected. That sequence is Awake and
 * OnEnable as an active object enters the scene, Start before its first fixed step, then Update
 * and LateUpdate, with OnDisable and OnDestroy at the end. The lookup tests cover tags, paths,
 * names, children and component types, and ask again after changes to catch an outdated answer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CoreFixture.h"
#include "engine/core/Registry.h"

using namespace engine;
using namespace coretest;

namespace {
// Builds the object detached so that the label is in place before AddToScene wakes the recorder.
// Added to an object already in the scene, it would log Awake and OnEnable under "r". Without a
// parent the object becomes a root.
Recorder* MakeRecorder(const std::string& label, GameObject* parent = nullptr) {
  GameObject* g = World::Get().NewDetached(label);
  auto* r = g->AddComponent<Recorder>();
  r->Label = label;
  World::Get().AddToScene(g, parent ? &parent->transform() : nullptr);
  return r;
}

// Fires when it starts: activates a sibling, which must start in the same flush.
class Activator : public Component {
  VORNAL_COMPONENT(Activator)
 public:
  Ref<GameObject> Target;
  void Describe(Describer& d) override { d.Field("Target", Target); }
  void Start() override {
    Events().push_back("activator.Start");
    if (Target) Target->SetActive(true);
  }
};

// Hides its own object as it wakes, as a panel that starts closed might.
class HidesItself : public Component {
  VORNAL_COMPONENT(HidesItself)
 public:
  void Awake() override {
    Events().push_back("hider.Awake");
    gameObject().SetActive(false);
  }
  void OnEnable() override { Events().push_back("hider.OnEnable"); }
};

// Fires a shot from its first fixed update, as a gun does.
class Gun : public Component {
  VORNAL_COMPONENT(Gun)
 public:
  GameObject* proto = nullptr;
  void FixedUpdate() override {
    Events().push_back("gun.FixedUpdate");
    // One shot only, however many fixed steps follow. The copy wakes inside Instantiate, so its
    // Awake and OnEnable come right after this step's gun event.
    if (!fired) World::Get().Instantiate(*proto, {0, 0, 0}, Quaternion::identity());
    fired = true;
  }
  bool fired = false;
};

class Early : public Component {
  VORNAL_COMPONENT(Early)
 public:
  void Start() override { Events().push_back("early.Start"); }
};

// Hook owners of every kind the frame must still reach once it skips empty hooks.
class OnlyLate : public Component {
  VORNAL_COMPONENT(OnlyLate)
 public:
  void LateUpdate() override { Events().push_back("OnlyLate.LateUpdate"); }
};
class HiddenHooks : public Component {
  // Its overrides are private: a virtual call through the base still reaches them, but outside
  // code that names them through this class would not compile.
  VORNAL_COMPONENT(HiddenHooks)
 private:
  void FixedUpdate() override { Events().push_back("HiddenHooks.FixedUpdate"); }
  void OnGUI() override { Events().push_back("HiddenHooks.OnGUI"); }
};
// Not declared itself: whatever it adds is found all the same.
class LateAndUpdate : public OnlyLate {
 public:
  void Update() override { Events().push_back("LateAndUpdate.Update"); }
};
// Declared, but with no hook of its own: LateUpdate comes from OnlyLate, so a check of the class's
// own overrides alone would miss it.
class Inherits : public OnlyLate {
  VORNAL_COMPONENT(Inherits)
};
}  // namespace

TEST_F(Frame, EachPassReachesEveryComponentThatHasThatHook) {
  struct Case {
    std::function<Component*(GameObject&)> add;
    std::vector<std::string> events;  // of one frame with a fixed step and a GUI pass
  } cases[] = {
      {[](GameObject& g) { return g.AddComponent<OnlyLate>(); }, {"OnlyLate.LateUpdate"}},
      {[](GameObject& g) { return g.AddComponent<HiddenHooks>(); }, {"HiddenHooks.FixedUpdate", "HiddenHooks.OnGUI"}},
      {[](GameObject& g) { return g.AddComponent<LateAndUpdate>(); }, {"LateAndUpdate.Update", "OnlyLate.LateUpdate"}},
      {[](GameObject& g) { return g.AddComponent<Inherits>(); }, {"OnlyLate.LateUpdate"}},
  };
  for (const Case& c : cases) {
    World::Get().Clear();
    GameObject* g = World::Get().CreateObject("Holder");
    c.add(*g);
    // Starts are done by hand and the log emptied, so that only the four passes below are
    // compared. Calling the passes directly also gives one fixed step whatever the clock says.
    World::Get().FlushStarts();
    Events().clear();
    World::Get().RunFixedUpdate();
    World::Get().RunUpdate();
    World::Get().RunLateUpdate();
    World::Get().RunOnGUI();
    EXPECT_EQ(Events(), c.events);
  }
}

TEST_F(Frame, AwakeEnableStartComeBeforeTheFirstUpdates) {
  MakeRecorder("a");
  EXPECT_EQ(Only("a"), (std::vector<std::string>{"Awake", "OnEnable"}));
  // A frame as long as one fixed step, so that FixedUpdate is sure to have its turn between Start
  // and Update.
  Step(1, Time::fixedDeltaTime);
  auto seen = Only("a");
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen[2], "Start");
  EXPECT_EQ(seen[3], "FixedUpdate");  // Start precedes the first fixed step too
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Start"), 1);
}

TEST_F(Frame, InstantiatedCopyAwakesInsideTheCallAndStartsBeforeItsUpdate) {
  GameObject* proto = World::Get().NewDetached("proto");  // a template: never awakes itself
  proto->AddComponent<Recorder>()->Label = "copy";
  GameObject* copy = World::Get().Instantiate(*proto, {1, 2, 3}, Quaternion::identity());
  // The label must be copied before the copy wakes, or these two would be logged under "r". A
  // single pair also shows that the template, which has the same label, logged nothing.
  EXPECT_EQ(Only("copy"), (std::vector<std::string>{"Awake", "OnEnable"}));
  Step(1, Time::fixedDeltaTime);
  auto seen = Only("copy");
  EXPECT_EQ(seen[2], "Start");
  EXPECT_EQ(seen[3], "FixedUpdate");
  EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
}

TEST_F(Frame, ObjectMadeInAFixedStepStartsBeforeTheNextOneOfTheSameFrame) {
  GameObject* proto = World::Get().NewDetached("proto");
  proto->AddComponent<Recorder>()->Label = "shot";
  World::Get().CreateObject("Gun")->AddComponent<Gun>()->proto = proto;
  // The extra half step keeps rounding from costing the third one.
  Step(1, 3.5f * Time::fixedDeltaTime);  // three fixed steps in one frame
  std::vector<std::string> seen;
  for (auto& e : Events())
    if (e.rfind("gun.", 0) == 0 || e.rfind("shot.", 0) == 0) seen.push_back(e);
  // The gun fires in the first fixed step, and the shot starts before the second. The shot
  // therefore gets two of the three fixed steps, each after the gun, which was created earlier.
  EXPECT_EQ(seen, (std::vector<std::string>{"gun.FixedUpdate", "shot.Awake", "shot.OnEnable", "shot.Start",
                                            "gun.FixedUpdate", "shot.FixedUpdate", "gun.FixedUpdate",
                                            "shot.FixedUpdate", "shot.Update", "shot.LateUpdate"}));
}

TEST_F(Frame, CopyPointsItsInnerReferencesIntoTheCopy) {
  GameObject* root = World::Get().NewDetached("Root");
  GameObject* child = World::Get().NewDetached("Child");
  child->transform().SetParent(&root->transform(), false);
  GameObject* outside = World::Get().CreateObject("Outside");
  auto* inner = root->AddComponent<Recorder>();
  // This reference points inside the copied tree and must lead to the copied child. The one set
  // below points outside the tree and must still lead to the same object after the copy.
  inner->Other = child;
  auto* outer = child->AddComponent<Recorder>();
  outer->Other = outside;
  World::Get().AddToScene(root);

  GameObject* copy = World::Get().Instantiate(*root);
  GameObject* copiedChild = &copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(copy->GetComponent<Recorder>()->Other.get(), copiedChild);
  EXPECT_EQ(copiedChild->GetComponent<Recorder>()->Other.get(), outside);
}

TEST_F(Frame, DestroyHappensAtTheEndOfTheFrameAndEmptiesHandles) {
  Recorder* r = MakeRecorder("d");
  Ref<GameObject> obj(&r->gameObject());
  Ref<Recorder> comp(r);
  // A first frame lets the recorder start, so that the destruction below ends an ordinary life.
  Step();
  World::Get().Destroy(obj.get());
  EXPECT_TRUE(obj);  // still there until the frame ends
  Step();
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  auto seen = Only("d");
  // OnDisable comes before OnDestroy, and nothing is logged after the two.
  EXPECT_EQ(seen[seen.size() - 2], "OnDisable");
  EXPECT_EQ(seen.back(), "OnDestroy");
}

TEST_F(Frame, DelayedDestroyWaitsInScaledTime) {
  Recorder* r = MakeRecorder("t");
  Ref<GameObject> obj(&r->gameObject());
  World::Get().Destroy(obj.get(), 0.5f);
  Time::SetTimeScale(0);
  // Sixty frames are a whole second of real time, twice the delay, but at scale 0 none of it
  // counts.
  Step(60);
  EXPECT_TRUE(obj);
  Time::SetTimeScale(1);
  // At 1/60 s a frame, 0.5 s is 30 frames. After 29 (about 0.483 s) the object must be there, and
  // after 31 (about 0.517 s) it must be gone; frame 30 is not checked, as rounding could tip it
  // either way.
  Step(29);
  EXPECT_TRUE(obj);
  Step(2);
  EXPECT_FALSE(obj);
}

TEST_F(Frame, DeactivationIsImmediateAndDisabledComponentsGetNoUpdates) {
  Recorder* r = MakeRecorder("x");
  // Lets Start run before the object is hidden, so that a Start seen after it is shown again would
  // be a second one.
  Step();
  r->gameObject().SetActive(false);
  EXPECT_EQ(Only("x").back(), "OnDisable");
  Events().clear();
  Step(3);
  EXPECT_TRUE(Only("x").empty());
  r->gameObject().SetActive(true);
  EXPECT_EQ(Only("x"), (std::vector<std::string>{"OnEnable"}));  // Awake and Start only once
  Step();
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "x.Start"), 0);
}

TEST_F(Frame, AComponentWhoseAwakeHidesItsObjectIsEnabledOnlyWhenShown) {
  RegisterComponent<HidesItself>();
  GameObject* g = World::Get().NewDetached("panel");
  // The object is in the scene and active before the component is added, so Awake runs inside
  // AddComponent and hides the object before OnEnable would be due.
  World::Get().AddToScene(g);
  g->AddComponent<HidesItself>();
  EXPECT_EQ(Events(), (std::vector<std::string>{"hider.Awake"}));
  g->SetActive(true);
  // Showing the object brings the OnEnable that was held back, without a second Awake.
  EXPECT_EQ(Events(), (std::vector<std::string>{"hider.Awake", "hider.OnEnable"}));
}

TEST_F(Frame, ObjectActivatedDuringStartStartsInTheSameFrame) {
  RegisterComponent<Activator>();
  GameObject* lateObj = World::Get().NewDetached("late");
  lateObj->AddComponent<Recorder>()->Label = "late";
  lateObj->SetActive(false);
  World::Get().AddToScene(lateObj);
  Recorder* late = lateObj->GetComponent<Recorder>();
  GameObject* g = World::Get().NewDetached("Act");
  g->AddComponent<Activator>()->Target = &late->gameObject();
  World::Get().AddToScene(g);
  // An object that enters the scene hidden is not woken: its Awake waits until it is first shown,
  // here by the Start of the activator.
  EXPECT_TRUE(Only("late").empty());
  Step(1, Time::fixedDeltaTime);
  auto seen = Only("late");
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], "Awake");
  EXPECT_EQ(seen[2], "Start");
  EXPECT_EQ(seen[3], "FixedUpdate");
}

// A component that starts late, its object shown after others ran for a while, takes its
// place in every pass by creation order, as if it had been there all along.
TEST_F(Frame, AComponentShownLaterUpdatesInCreationOrder) {
  Recorder* first = MakeRecorder("first");
  first->gameObject().SetActive(false);
  MakeRecorder("second");
  Step(2);
  first->gameObject().SetActive(true);
  // The frame in which "first" catches up on its Start is run and then dropped from the log, so
  // that a plain frame is compared.
  Step();
  Events().clear();
  Step();
  std::vector<std::string> updates;
  for (const std::string& e : Events())
    if (e.ends_with(".Update") || e.ends_with(".LateUpdate")) updates.push_back(e);
  // All updates come before any late update, and within each pass "first" leads although it
  // started two frames after "second".
  EXPECT_EQ(updates, (std::vector<std::string>{"first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST_F(Frame, LowerExecutionOrderStartsFirst) {
  // Early is created after the recorder, so by creation order alone "normal.Start" would come
  // first. The -100 has to outrank that.
  RegisterComponent<Early>(-100);
  MakeRecorder("normal");
  World::Get().CreateObject("E")->AddComponent<Early>();
  Step();
  auto first = std::find_if(Events().begin(), Events().end(), [](auto& e) { return e.find("Start") != e.npos; });
  EXPECT_EQ(*first, "early.Start");
}

TEST_F(Frame, TagLookupsListActiveObjectsInCreationOrder) {
  auto& w = World::Get();
  GameObject* a = w.CreateObject("a");
  GameObject* b = w.CreateObject("b");
  GameObject* c = w.CreateObject("c");
  // Tagged in the order c, a, b, to tell creation order from tagging order: the list must read a,
  // c, with the hidden b left out.
  c->SetTag("Enemy");
  a->SetTag("Enemy");
  b->SetTag("Enemy");
  b->SetActive(false);
  auto found = w.FindGameObjectsWithTag("Enemy");
  EXPECT_EQ(found, (std::vector<GameObject*>{a, c}));
  a->SetTag("Player");
  EXPECT_EQ(w.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{c}));
  EXPECT_EQ(w.FindWithTag("Player"), a);
}

// A tag lookup asked again after any change that shows, hides, adds, removes or retags an
// object, or moves one under a hidden parent, sees the change at once.
TEST_F(Frame, TagLookupsFollowEveryChangeAtOnce) {
  struct Case {
    const char* change;
    std::function<void(GameObject* enemy, GameObject* holder)> apply;
    bool enemyListed;
  } cases[] = {
      {"hidden", [](GameObject* e, GameObject*) { e->SetActive(false); }, false},
      {"parent hidden", [](GameObject*, GameObject* h) { h->SetActive(false); }, false},
      {"moved out of the hidden parent",
       [](GameObject* e, GameObject* h) {
         h->SetActive(false);
         // Asks while the enemy is hidden, so that an empty answer could be remembered. The move
         // below must make such an answer void.
         World::Get().FindGameObjectsWithTag("Enemy");
         e->transform().SetParent(nullptr);
       },
       true},
      {"moved under a hidden object",
       [](GameObject* e, GameObject*) {
         GameObject* hidden = World::Get().CreateObject("hidden");
         hidden->SetActive(false);
         // The same the other way round: the enemy is listed here, and moving it under the hidden
         // object must take it off the list.
         World::Get().FindGameObjectsWithTag("Enemy");
         e->transform().SetParent(&hidden->transform());
       },
       false},
      {"retagged", [](GameObject* e, GameObject*) { e->SetTag("Untagged"); }, false},
      {"destroyed",
       [](GameObject* e, GameObject*) {
         World::Get().Destroy(e);
         // Destroy takes effect at the end of a frame, so the change is complete only after this
         // step.
         Step();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    auto& w = World::Get();
    GameObject* holder = w.CreateObject("holder");
    GameObject* enemy = w.CreateObject("enemy", holder);
    enemy->SetTag("Enemy");
    ASSERT_EQ(w.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{enemy}));
    c.apply(enemy, holder);
    EXPECT_EQ(w.FindGameObjectsWithTag("Enemy").size(), c.enemyListed ? 1u : 0u);
    EXPECT_EQ(w.FindWithTag("Enemy") != nullptr, c.enemyListed);
    GameObject* added = w.CreateObject("added");
    added->SetTag("Enemy");
    // The new object was created last, so in creation order it stands at the back whether or not
    // the enemy is still listed.
    EXPECT_EQ(w.FindGameObjectsWithTag("Enemy").back(), added) << "a new one is listed too";
    w.Clear();
  }
}

TEST_F(Frame, FindByPathOrNameSkipsAHiddenRootOfTheSameName) {
  auto& w = World::Get();
  // The hidden pair is made first, so a search that stopped at the first matching name would find
  // it. The path lookup must likewise pass over this root and reach the Kid under the second.
  GameObject* hidden = w.CreateObject("Same");
  w.CreateObject("Kid", hidden);
  hidden->SetActive(false);
  GameObject* shown = w.CreateObject("Same");
  GameObject* kid = w.CreateObject("Kid", shown);
  EXPECT_EQ(w.Find("/Same"), shown);
  EXPECT_EQ(w.Find("Same"), shown);
  EXPECT_EQ(w.Find("/Same/Kid"), kid);
}

TEST_F(Frame, FindInChildrenIsPreOrderOverActiveObjects) {
  GameObject* root = World::Get().CreateObject("root");
  GameObject* first = World::Get().CreateObject("first", root);
  GameObject* deep = World::Get().CreateObject("deep", first);
  GameObject* second = World::Get().CreateObject("second", root);
  deep->AddComponent<Recorder>()->Label = "deep";
  second->AddComponent<Recorder>()->Label = "second";
  // "deep" wins although "second" lies nearer to the root: the whole branch under "first" is
  // searched before its sibling.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->Label, "deep");
  first->SetActive(false);
  // "deep" was not switched off itself, but it counts as inactive under a hidden parent. Passing
  // true below takes in hidden objects, so both recorders are found again.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->Label, "second");
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(Frame, PersistentObjectsSurviveASceneUnload) {
  GameObject* keep = World::Get().CreateObject("Keep");
  World::Get().DontDestroyOnLoad(keep);
  Ref<GameObject> gone(World::Get().CreateObject("Gone"));
  World::Get().UnloadScene();
  // No frame is run in between: unlike Destroy, UnloadScene empties the handle before it returns.
  EXPECT_FALSE(gone);
  EXPECT_EQ(World::Get().roots(), (std::vector<GameObject*>{keep}));
}

namespace {
// Leaves a recorder behind on its own object as it goes.
class Mourner : public Component {
  VORNAL_COMPONENT(Mourner)
 public:
  void OnDestroy() override { gameObject().AddComponent<Recorder>()->Label = "late"; }
};
}  // namespace

TEST_F(Frame, ComponentAddedDuringOnDestroyDoesNotBreakTheTeardown) {
  RegisterComponent<Mourner>();
  GameObject* g = World::Get().CreateObject("g");
  g->AddComponent<Mourner>();
  // Stands behind the Mourner on the same object, so its OnDestroy is still to come when the list
  // of components grows.
  g->AddComponent<Recorder>()->Label = "next";
  Ref<GameObject> obj(g);
  Step();
  World::Get().Destroy(g);
  Step();
  EXPECT_FALSE(obj);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "next.OnDestroy"), 1);
  // The added recorder wakes under "r" and gets its label afterwards, so only its end is logged as
  // "late". A count of exactly one rules out both a missed call and a repeated one.
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "late.OnDestroy"), 1);
}

TEST_F(Frame, ResetClockOwesNoPartOfAFixedStep) {
  MakeRecorder("f");
  Step(1, 0.019f);  // not yet a whole fixed step
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "f.FixedUpdate"), 0);
  World::Get().Clear();
  Time::Reset();
  Events().clear();
  MakeRecorder("f");
  // Had the 0.019 s outlived Time::Reset, this frame would bring the total to 0.029 s, which could
  // be enough for a fixed step.
  Step(1, 0.01f);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "f.FixedUpdate"), 0);
}

TEST_F(Frame, InstantiatedCopyKeepsAUnitRotationWithOrWithoutAParent) {
  GameObject* proto = World::Get().NewDetached("proto");
  GameObject* parent = World::Get().CreateObject("parent");
  parent->transform().SetEulerAngles({0, 90, 0});
  const Quaternion unnormalised(0, 1.2f, 0, 0.5f);  // a turn, at length 1.3
  for (Transform* under : {static_cast<Transform*>(nullptr), &parent->transform()}) {
    GameObject* copy = World::Get().Instantiate(*proto, {1, 2, 3}, unnormalised, under);
    // The length is the root of 1.44 + 0.25 = 1.69. Used as it is, such a quaternion would stretch
    // the vectors it turns, so a forward of length 1 shows that the rotation was normalised.
    EXPECT_NEAR(copy->transform().forward().magnitude(), 1.0f, 1e-5f);
    // The position is given in world space. Read as local to the parent, which is turned by 90
    // degrees about y, the z of 3 would end up on the x axis, as 3 or -3.
    EXPECT_NEAR(copy->transform().position().x, 1.0f, 1e-5f);
  }
}

namespace {
// Leaves a wreck behind when it goes.
class WreckOnDestroy : public Component {
  VORNAL_COMPONENT(WreckOnDestroy)
 public:
  void OnDestroy() override { World::Get().CreateObject("Wreck")->AddComponent<Recorder>(); }
};
}  // namespace

TEST_F(Frame, ObjectsMadeWhileASceneUnloadsGoWithIt) {
  RegisterComponent<WreckOnDestroy>();
  GameObject* keep = World::Get().CreateObject("Keep");
  World::Get().DontDestroyOnLoad(keep);
  World::Get().CreateObject("Jet")->AddComponent<WreckOnDestroy>();
  // The OnDestroy of the jet's component adds a new root while the unload is under way, and that
  // root must be gone as well when the call returns.
  World::Get().UnloadScene();
  EXPECT_EQ(World::Get().roots(), (std::vector<GameObject*>{keep}));
  // The wreck's recorder keeps its default label. It lives and dies within the one call, with no
  // frame run, so there is no Start.
  EXPECT_EQ(Only("r"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

namespace {
// A component with a second base, so that the base part lies away from the component's start.
struct Listener {
  virtual ~Listener() = default;
  int heard = 0;
};
// Listener is the second base, so a pointer to that part differs from the pointer to the Panel,
// and a lookup must return the adjusted one.
class Panel : public Component, public Listener {
  VORNAL_COMPONENT(Panel)
};
// Gets Listener only through Panel, so a lookup has to go through the bases of a base.
class Blinker : public Panel {
  VORNAL_COMPONENT(Blinker)
};
}  // namespace

TEST_F(Frame, LookUpsByTypeFindTheSamePartsOnEveryObjectOfAType) {
  // The answer for a type of component is remembered: it must hold for other objects of
  // that type, for derived types, and for bases that do not start where the component does.
  for (int round = 0; round < 2; ++round) {
    // The second round makes new objects of the same types, so an answer remembered in the first
    // must work from each component's own address and not lead back to the earlier objects.
    GameObject* a = World::Get().CreateObject("A");
    GameObject* b = World::Get().CreateObject("B");
    auto* ra = a->AddComponent<Recorder>();
    auto* pa = a->AddComponent<Panel>();
    auto* bb = b->AddComponent<Blinker>();
    EXPECT_EQ(a->GetComponent<Recorder>(), ra);
    EXPECT_EQ(a->GetComponent<Panel>(), pa);
    EXPECT_EQ(a->GetComponent<Listener>(), static_cast<Listener*>(pa));
    EXPECT_EQ(b->GetComponent<Panel>(), static_cast<Panel*>(bb));
    EXPECT_EQ(b->GetComponent<Listener>(), static_cast<Listener*>(bb));
    // A type that is absent gives null. Blinker is a Panel but not the reverse, so asking for
    // Blinker on the object that has a plain Panel must find nothing.
    EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponent<Blinker>(), nullptr);
    EXPECT_EQ(a->GetComponents<Listener>(), (std::vector<Listener*>{pa}));
    // Writes through the pointer found and reads through the component itself: 1 in the first
    // round and 2 in the second show that both reach the same Listener part.
    b->GetComponent<Listener>()->heard = round + 1;
    EXPECT_EQ(bb->heard, round + 1);
  }
}
