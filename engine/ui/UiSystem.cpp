#include "engine/ui/UiSystem.h"


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/VirtualButton.h"
#include "engine/ui/VirtualStick.h"

namespace engine {
namespace {

constexpr float kDragThreshold = 6.0f;  // pixels a press moves before it is a drag

// What was gathered before the pointer events is used after them, and an event may
// switch a widget off (destroys wait for the end of the frame).
template <class T>
T* Live(const Ref<T>& ref) {
  T* t = ref.get();
  return t && t->isActiveAndEnabled() ? t : nullptr;
}

// The root canvases among `canvases`, the lowest sorting order first (drawn first, so beneath).
std::vector<Ref<Canvas>> RootsOf(const std::vector<Canvas*>& canvases) {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases) {
    GameObject* p = c->gameObject().parent();
    bool nested = p && p->GetComponentInParent<Canvas>();
    if (!nested) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return {roots.begin(), roots.end()};
}

// Where a component stands in the scene's hierarchy order: its root's place among the
// roots, each ancestor's place among its siblings, its own place on its object.
std::vector<std::size_t> HierarchyKey(const Component& c) {
  std::vector<std::size_t> key;
  const auto& mine = c.gameObject().components();
  key.push_back(static_cast<std::size_t>(
      std::find_if(mine.begin(), mine.end(), [&](const auto& p) { return p.get() == &c; }) - mine.begin()));
  const GameObject* g = &c.gameObject();
  for (const GameObject* p = g->parent(); p; g = p, p = p->parent()) {
    const auto& siblings = p->transform().children();
    key.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), &g->transform()) - siblings.begin()));
  }
  const auto& roots = World::Get().roots();
  key.push_back(static_cast<std::size_t>(std::find(roots.begin(), roots.end(), g) - roots.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

template <class T>
std::vector<T*> InHierarchyOrder(const std::vector<T*>& items) {
  std::vector<std::pair<std::vector<std::size_t>, T*>> keyed;
  keyed.reserve(items.size());
  for (T* t : items) keyed.emplace_back(HierarchyKey(*t), t);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T*> out;
  out.reserve(keyed.size());
  for (auto& [key, t] : keyed) out.push_back(t);
  return out;
}

// The active and enabled canvases and selectables, kept as they are switched on and
// off, so that gathering the widgets never walks the scene. Held as references: one
// that goes without being switched off first reads empty and is dropped.
struct Enabled {
  std::vector<Ref<Selectable>> selectables;
  std::vector<Ref<Canvas>> canvases;
  std::uint64_t version = 0;  // grows with every change to the lists

  static void Watch(Component& c, bool on) {
    if (auto* s = ComponentAs<Selectable>(&c)) {
      Update(Get().selectables, s, on);
      ++Get().version;
    } else if (auto* canvas = ComponentAs<Canvas>(&c)) {
      Update(Get().canvases, canvas, on);
      ++Get().version;
    }
  }
  template <class T>
  static void Update(std::vector<Ref<T>>& list, T* item, bool on) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == item; });
    if (on) list.emplace_back(item);
  }
  template <class T>
  static std::vector<T*> Live(const std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    for (const Ref<T>& r : list)
      if (T* t = r.get()) out.push_back(t);
    return out;
  }
  static Enabled& Get() {
    static Enabled lists;
    return lists;
  }
};

// The widgets of the scene, in hierarchy order.
struct Widgets {
  std::vector<Ref<Selectable>> selectables;  // hierarchy order
  std::vector<Ref<Slider>> sliders;          // those of the selectables
  std::vector<Ref<Toggle>> toggles;
  std::vector<Ref<Canvas>> roots;

  // Gathered again only when the lists, the hierarchy or a canvas's sorting order changed.
  void Collect() {
    const Enabled& enabled = Enabled::Get();
    auto orderOf = [](const Ref<Canvas>& c) { return c ? c->sortingOrder : 0; };
    bool sameOrders = orders_.size() == enabled.canvases.size();
    for (std::size_t i = 0; sameOrders && i < orders_.size(); ++i) sameOrders = orders_[i] == orderOf(enabled.canvases[i]);
    if (gathered_ && sameOrders && version_ == enabled.version) {
      if (shape_ == Transform::ShapeGeneration()) return;
      // Objects came or went elsewhere (shots, wrecks): the widgets keep their order while
      // the trees that hold them keep their shape.
      if (RootStamps(enabled) == rootStamps_) {
        shape_ = Transform::ShapeGeneration();
        return;
      }
    }
    selectables.clear();
    sliders.clear();
    toggles.clear();
    for (Selectable* s : InHierarchyOrder(Enabled::Live(enabled.selectables))) {
      selectables.emplace_back(s);
      if (auto* slider = ComponentAs<Slider>(s)) sliders.emplace_back(slider);
      if (auto* toggle = ComponentAs<Toggle>(s)) toggles.emplace_back(toggle);
    }
    roots = RootsOf(InHierarchyOrder(Enabled::Live(enabled.canvases)));
    gathered_ = true;
    version_ = enabled.version;
    shape_ = Transform::ShapeGeneration();
    orders_.clear();
    for (const Ref<Canvas>& c : enabled.canvases) orders_.push_back(orderOf(c));
    rootStamps_ = RootStamps(enabled);
  }

 private:
  // The shape stamp of the tree each listed widget and canvas stands in, in list order.
  static std::vector<std::uint64_t> RootStamps(const Enabled& enabled) {
    std::vector<std::uint64_t> stamps;
    stamps.reserve(enabled.selectables.size() + enabled.canvases.size());
    auto add = [&](const Component* c) { stamps.push_back(c ? c->transform().root().shapeStamp() : 0); };
    for (const Ref<Selectable>& s : enabled.selectables) add(s.get());
    for (const Ref<Canvas>& c : enabled.canvases) add(c.get());
    return stamps;
  }
  bool gathered_ = false;
  std::uint64_t version_ = 0, shape_ = 0;
  std::vector<int> orders_;
  std::vector<std::uint64_t> rootStamps_;
};

void LayoutAll(const std::vector<Ref<Canvas>>& roots) {
  int w = Input::screenWidth(), h = Input::screenHeight();
  for (auto& ref : roots)
    if (Canvas* c = Live(ref)) c->Layout(w, h);
}

// Active objects under the canvases in drawing order, each with the alpha of its groups;
// only the canvases whose sorting order passes `take`.
void VisitDrawOrder(const std::vector<Ref<Canvas>>& roots, const std::function<bool(int)>& take,
                    const std::function<void(GameObject&, float)>& visit) {
  std::function<void(GameObject&, float)> walk = [&](GameObject& g, float alpha) {
    if (!g.activeSelf()) return;
    for (CanvasGroup* group : g.GetComponents<CanvasGroup>())
      if (group->enabled()) alpha *= Mathf::Clamp01(group->alpha);
    visit(g, alpha);
    for (Transform* child : std::vector<Transform*>(g.transform().children())) walk(child->gameObject(), alpha);
  };
  // The walk takes in the canvas's own groups; the ancestors' come from above it.
  for (auto& ref : roots) {
    Canvas* c = Live(ref);
    if (!c || !take(c->sortingOrder)) continue;
    GameObject* p = c->gameObject().parent();
    walk(c->gameObject(), p ? CanvasGroup::AlphaOf(*p) : 1.0f);
  }
}

// The last of the object's graphics, in component order, that takes the pointer at that point.
// All of them share the object's rectangle and groups, so only the last that takes the
// pointer at all needs the point tested.
Graphic* LastHitOn(const GameObject& g, const std::vector<Graphic*>& graphics, RectTransform* rt, Vector2 screenPoint) {
  auto taker = std::find_if(graphics.rbegin(), graphics.rend(), [](Graphic* graphic) { return graphic->enabled() && graphic->raycastTarget; });
  if (taker == graphics.rend() || !rt || !rt->ContainsScreenPoint(screenPoint) || !CanvasGroup::BlocksRaycastsOf(g)) return nullptr;
  return *taker;
}

// The graphic on top under the point among those that take the pointer: the last one
// in drawing order, so the walk goes backwards and stops at the first.
Graphic* TopHit(const std::vector<Ref<Canvas>>& roots, Vector2 screenPoint) {
  // Each node active, and so is every object up to the canvas: parents come first.
  static std::vector<char> shown;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    Canvas* c = Live(*it);
    if (!c) continue;
    const std::vector<Canvas::Node>& nodes = c->Subtree();
    const std::vector<Canvas::Drawn>& drawn = c->NodesWithGraphics();
    shown.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
      shown[i] = nodes[i].transform->gameObject().activeSelf() && (nodes[i].parent < 0 || shown[nodes[i].parent]);
    for (auto d = drawn.rbegin(); d != drawn.rend(); ++d) {
      const Canvas::Node& n = nodes[d->node];
      if (shown[d->node])
        if (Graphic* hit = LastHitOn(n.transform->gameObject(), d->graphics, n.rect, screenPoint)) return hit;
    }
    GameObject& own = c->gameObject();
    if (Graphic* hit = LastHitOn(own, own.GetComponents<Graphic>(), own.GetComponent<RectTransform>(), screenPoint))
      return hit;
  }
  return nullptr;
}

// The nearest object, from `g` up, with an enabled component that handles T.
template <class T>
GameObject* FindHandler(GameObject* g) {
  for (; g; g = g->parent())
    for (auto& c : g->components())
      if (ComponentAs<T>(c.get()) && c->isActiveAndEnabled()) return g;
  return nullptr;
}

// Every enabled handler of T on the object gets the event, in component order.
template <class T, class F>
void Send(const Ref<GameObject>& target, F&& f) {
  GameObject* g = target.get();
  if (!g) return;
  std::vector<Ref<Component>> handlers;
  for (auto& c : g->components())
    if (ComponentAs<T>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
  for (auto& h : handlers)
    if (auto* t = ComponentAs<T>(h.get())) f(*t);
}

struct Press {
  Ref<GameObject> down, click, drag;
  Vector2 pressPosition, last;
  bool dragging = false;
  bool clickable = true;
};

class UiSystem : public System {
 public:
  void PollInput() override {
    Prepare(false);
    DeliverPointers();
  }

  void Gui() override {
    Prepare(true);
    for (auto& ref : widgets_.selectables)
      if (Selectable* s = Live(ref)) s->UpdateTint();
    Renderer* r = Engine::Headless() ? nullptr : Renderer::Current();
    bool draw = r && ReadyToDraw();
    list_.Clear();
    auto drawCanvases = [&](const std::function<bool(int)>& take) {
      VisitDrawOrder(widgets_.roots, take, [&](GameObject& g, float alpha) {
        for (Graphic* graphic : g.GetComponents<Graphic>())
          if (graphic->enabled()) graphic->Draw(list_, alpha);
      });
    };
    if (draw) drawCanvases([](int order) { return order < Canvas::kOverGuiPass; });
    // The GUI pass: one repaint per frame, over the widgets of ordinary canvases.
    GUI::BeginPass(draw ? &list_ : nullptr);
    World::Get().RunOnGUI(&GUI::BeginComponent);
    GUI::EndPass();
    if (draw) {
      drawCanvases([](int order) { return order >= Canvas::kOverGuiPass; });
      r->BindFrameFor2D();
      renderer_->Draw(list_, r->FrameWidth(), r->FrameHeight());
    }
  }

  void SceneUnloaded() override { presses_.clear(); }

  bool Covers(Vector2 p) { return TopObject(p) != nullptr; }
  int DrawCalls() const { return renderer_ ? renderer_->drawCalls() : 0; }

  void Shutdown() override {
    // The GL context goes before the statics do.
    renderer_.reset();
  }

 private:
  // What a layout depends on besides the widgets' own fields.
  struct LayoutInputs {
    int width = 0, height = 0;
    std::uint64_t shape = 0, moved = 0, enabled = 0;
    bool operator==(const LayoutInputs&) const = default;
  };
  static LayoutInputs CurrentLayoutInputs() {
    return {Screen::width(), Screen::height(), Transform::ShapeGeneration(), Transform::ChangeGeneration(),
            Enabled::Get().version};
  }

  // The GUI step lays out every frame, after the frame's game code ran. Before the
  // pointer events the layout is done again only when something may have changed since:
  // the screen, the hierarchy, a transform anywhere, the widget lists or a slider's fill.
  void Prepare(bool always) {
    Input::SetScreenSize(Screen::width(), Screen::height());
    widgets_.Collect();
    bool visualsMoved = false;
    for (auto& ref : widgets_.sliders)
      if (Slider* s = ref.get()) visualsMoved = s->UpdateVisuals() || visualsMoved;
    for (auto& ref : widgets_.toggles)
      if (Toggle* t = ref.get()) t->UpdateVisuals();
    if (!always && !visualsMoved && laidOut_ && *laidOut_ == CurrentLayoutInputs()) return;
    LayoutAll(widgets_.roots);
    laidOut_ = CurrentLayoutInputs();
  }

  GameObject* TopObject(Vector2 p) {
    Graphic* hit = TopHit(widgets_.roots, p);
    return hit ? &hit->gameObject() : nullptr;
  }

  bool ReadyToDraw() {
    if (renderer_ && context_ == Window::ContextGeneration()) return true;
    if (failed_) return false;
    renderer_ = std::make_unique<UiRenderer>();
    std::string error;
    if (!renderer_->Init(error)) {
      Log::Error(error);
      failed_ = true;
      renderer_.reset();
      return false;
    }
    context_ = Window::ContextGeneration();
    return true;
  }

  void DeliverPointers() {
    GameObject* hover = nullptr;
    for (const Pointer& p : Input::pointers()) {
      // A mouse no device has told of (none in a headless run) hovers over nothing.
      if (p.id == -1 && Input::MouseSeen()) hover = TopObject(p.position);
      if (p.pressed) Begin(p);
      auto it = presses_.find(p.id);
      if (it == presses_.end()) continue;
      Move(it->second, p);
      if (p.released || !p.held) {
        End(it->second, p);
        presses_.erase(p.id);
      }
    }
    GameObject* hovered = FindHandler<Selectable>(hover);
    for (auto& ref : widgets_.selectables)
      if (Selectable* s = Live(ref)) s->SetHovered(&s->gameObject() == hovered);
    // The events may have switched on a widget under the mouse that was not gathered.
    if (hovered)
      for (Selectable* s : hovered->GetComponents<Selectable>())
        if (s->isActiveAndEnabled()) s->SetHovered(true);
  }

  PointerEventData Data(const Press& press, const Pointer& p) {
    PointerEventData e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = p.position - press.last;
    e.pressPosition = press.pressPosition;
    e.dragging = press.dragging;
    return e;
  }

  void Begin(const Pointer& p) {
    GameObject* top = TopObject(p.position);
    Press press;
    press.down = FindHandler<PointerDownHandler>(top);
    press.click = FindHandler<PointerClickHandler>(top);
    press.drag = FindHandler<DragHandler>(top);
    press.pressPosition = press.last = p.position;
    PointerEventData e = Data(press, p);
    Send<PointerDownHandler>(press.down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    bool atOnce = false;
    Send<DragHandler>(press.drag, [&](DragHandler& d) { atOnce = atOnce || d.DragsAtOnce(); });
    if (atOnce) {
      press.dragging = true;
      // A slider or stick in a clickable row: the press is the drag's, not the row's click.
      if (press.drag.get() != press.click.get()) press.clickable = false;
      Send<DragHandler>(press.drag, [&](DragHandler& d) { d.OnBeginDrag(e); });
    }
    presses_[p.id] = press;
  }

  void Move(Press& press, const Pointer& p) {
    if (p.position == press.last) return;
    bool canDrag = press.drag.get() != nullptr;
    if (canDrag && !press.dragging && Vector2::Distance(p.position, press.pressPosition) >= kDragThreshold) {
      press.dragging = true;
      // Dragging something other than what was pressed is no click.
      if (press.drag.get() != press.click.get()) press.clickable = false;
      PointerEventData e = Data(press, p);
      Send<DragHandler>(press.drag, [&](DragHandler& d) { d.OnBeginDrag(e); });
    }
    if (canDrag && press.dragging) {
      PointerEventData e = Data(press, p);
      Send<DragHandler>(press.drag, [&](DragHandler& d) { d.OnDrag(e); });
    }
    press.last = p.position;
  }

  void End(Press& press, const Pointer& p) {
    PointerEventData e = Data(press, p);
    Send<PointerDownHandler>(press.down, [&](PointerDownHandler& h) { h.OnPointerUp(e); });
    GameObject* releasedOn = FindHandler<PointerClickHandler>(TopObject(p.position));
    if (press.clickable && releasedOn && releasedOn == press.click.get())
      Send<PointerClickHandler>(press.click, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (press.dragging) Send<DragHandler>(press.drag, [&](DragHandler& d) { d.OnEndDrag(e); });
  }

  Widgets widgets_;  // gathered at the start of the input and of the GUI step
  std::optional<LayoutInputs> laidOut_;  // as of the last layout
  std::map<int, Press> presses_;
  UiDrawList list_;
  std::unique_ptr<UiRenderer> renderer_;
  unsigned context_ = 0;
  bool failed_ = false;
};

void CheckCalls(GameObject& g, const char* type, const char* field, const std::vector<Ref<GameObject>>& targets,
                const std::vector<std::string>& calls, ArgType value, std::vector<std::string>& errors) {
  std::string where = g.Path() + ": " + type + "." + field;
  if (targets.size() != calls.size())
    errors.push_back(where + ": " + std::to_string(calls.size()) + " calls for " + std::to_string(targets.size()) +
                     " targets (one target per call)");
  for (std::size_t i = 0; i < calls.size() && i < targets.size(); ++i) {
    std::string problem = CheckBinding(targets[i].get(), calls[i], value);
    if (!problem.empty()) errors.push_back(where + "[" + std::to_string(i) + "]: " + problem);
  }
}

void CheckNames(GameObject& g, std::vector<std::string>& errors) {
  for (Text* t : g.GetComponents<Text>()) {
    TextAnchor a;
    if (!ParseTextAnchor(t->alignment, a)) errors.push_back(g.Path() + ": Text.alignment: unknown alignment '" + t->alignment + "'");
    if (t->fontStyle != "Normal" && t->fontStyle != "Bold")
      errors.push_back(g.Path() + ": Text.fontStyle: must be \"Normal\" or \"Bold\"");
  }
  for (GUISkin* s : g.GetComponents<GUISkin>()) {
    TextAnchor a;
    if (!ParseTextAnchor(s->alignment, a)) errors.push_back(g.Path() + ": GUISkin.alignment: unknown alignment '" + s->alignment + "'");
  }
  for (Image* i : g.GetComponents<Image>()) {
    const std::string& m = i->fillMethod;
    if (m != "None" && m != "Horizontal" && m != "Vertical" && m != "Radial")
      errors.push_back(g.Path() + ": Image.fillMethod: must be None, Horizontal, Vertical or Radial");
    if (!i->border.empty() && i->border.size() != 4)
      errors.push_back(g.Path() + ": Image.border: needs four numbers (left, bottom, right, top) or none");
  }
  for (Slider* s : g.GetComponents<Slider>()) {
    const std::string& d = s->direction;
    if (d != "LeftToRight" && d != "RightToLeft" && d != "BottomToTop" && d != "TopToBottom")
      errors.push_back(g.Path() + ": Slider.direction: must be LeftToRight, RightToLeft, BottomToTop or TopToBottom");
  }
  for (Canvas* c : g.GetComponents<Canvas>()) {
    const std::string& m = c->screenMatchMode;
    if (m != "Expand" && m != "Shrink" && m != "MatchWidthOrHeight" && m != "ConstantPixelSize")
      errors.push_back(g.Path() + ": Canvas.screenMatchMode: must be Expand, Shrink, MatchWidthOrHeight or ConstantPixelSize");
  }
  for (PanelAnimation* p : g.GetComponents<PanelAnimation>())
    if (!PanelAnimation::IsClip(p->clip))
      errors.push_back(g.Path() + ": PanelAnimation.clip: must be ScaleIn, ScaleOut, FadeIn or FadeOut");
}

void Validate(GameObject& g, std::vector<std::string>& errors) {
  for (Button* b : g.GetComponents<Button>())
    CheckCalls(g, "Button", "onClickCalls", b->onClickTargets, b->onClickCalls, ArgType::None, errors);
  for (Slider* s : g.GetComponents<Slider>())
    CheckCalls(g, "Slider", "onValueChangedCalls", s->onValueChangedTargets, s->onValueChangedCalls, ArgType::Float, errors);
  for (Toggle* t : g.GetComponents<Toggle>())
    CheckCalls(g, "Toggle", "onValueChangedCalls", t->onValueChangedTargets, t->onValueChangedCalls, ArgType::Bool, errors);
  CheckNames(g, errors);
}

std::string CheckPicture(const std::string& path) {
  std::string file = Content::Resolve(path).string(), error;
  // Decoded whole where it will be drawn and by the content check: a cut file has a sound
  // header and fails only when drawn. A headless run draws nothing, so everything but its
  // pixels is checked there.
  const bool whole = !Engine::Headless() || Content::Checking();
  // Scenes name the same pictures many times over: a file that passed before and has not
  // changed since is not read again.
  struct Passed {
    std::uintmax_t size;
    std::filesystem::file_time_type written;
    bool whole;
  };
  std::error_code sizeError, timeError;
  auto size = std::filesystem::file_size(file, sizeError);
  auto written = std::filesystem::last_write_time(file, timeError);
  bool known = !sizeError && !timeError;
  static std::map<std::string, Passed> passed;
  if (known)
    if (auto it = passed.find(file); it != passed.end() && it->second.size == size && it->second.written == written &&
                                     (it->second.whole || !whole))
      return {};
  if (whole) {
    int w, h, n = 0;
    unsigned char* pixels = PictureFile::Load(file, w, h, n, error);
    PictureFile::Free(pixels);
    if (!pixels) return path + ": not a picture that can be read (" + error + ")";
  } else if (error = PictureFile::Check(file); !error.empty()) {
    return path + ": not a picture that can be read (" + error + ")";
  }
  if (known) passed[file] = {size, written, whole};
  return {};
}

std::string CheckFont(const std::string& path) {
  return Font::Readable(Content::Resolve(path).string()) ? std::string() : path + ": not a TrueType or OpenType font";
}

UiSystem& TheUiSystem() {
  static UiSystem system;
  return system;
}

}  // namespace

bool Ui::IsPointerOverUi(Vector2 screenPoint) { return TheUiSystem().Covers(screenPoint); }

int Ui::LastDrawCalls() { return TheUiSystem().DrawCalls(); }

void RegisterUi() {
  // Before any widget is made, so the lists see every one switched on.
  World::Get().AddEnableWatcher(&Enabled::Watch);
  static bool added = false;
  if (added) return;
  added = true;
  RegisterComponent<Canvas>();
  RegisterComponent<RectTransform>();
  RegisterComponent<CanvasGroup>();
  RegisterComponent<Image>();
  RegisterComponent<Text>();
  RegisterComponent<Button>();
  RegisterComponent<Slider>();
  RegisterComponent<Toggle>();
  RegisterComponent<PanelAnimation>();
  RegisterComponent<VirtualStick>();
  RegisterComponent<VirtualButton>();
  RegisterComponent<GUISkin>();
  Content::RegisterAssetKind("texture", CheckPicture);
  Content::RegisterAssetKind("font", CheckFont);
  Content::AddValidator(Validate);
}

void StartUi() {
  static bool added = false;
  if (added) return;
  added = true;
  Input::SetScreenSize(Screen::width(), Screen::height());
  Engine::AddSystem(&TheUiSystem());
}

}  // namespace engine
