/*
 * Plays two advert networks inside the engine, so a game's advert code can run on a desktop
 * against scripted fills, failures and delays. A request takes its outcome from the network's
 * script, waits in the pending list for the latency, and is then answered through the main-thread
 * queue. Step, run after each update, moves due answers along, watches focus and counts down
 * rewarded adverts. Both networks share one full-screen slot: BeginShowing fills it and
 * CloseShowing empties it. AdOverlay reads that slot and the banner list to draw them.
 */
#include "engine/services/Adverts.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/AppNotices.h"
#include "engine/services/ScreenFacts.h"

namespace engine::Ads {

// Shared so that delayed notices can hold it weakly: once the view is destroyed the lock fails and
// the notice is dropped. The events pointer leads into the owning view.
struct BannerView::State {
  std::string unit;
  AdSize size;
  AdPosition position;
  BannerEvents* events = nullptr;
  bool loaded = false, visible = true;
  float widthPx = 0, heightPx = 0;
  int promotion = 0;
};
// Owned by the advert and watched weakly by its notices, as with a banner. The loaded flag covers
// one showing and is spent by it.
struct InterstitialAd::State {
  std::string unit;
  InterstitialEvents* events = nullptr;
  bool loaded = false;
};
struct RewardedAd::State {
  std::string unit;
  RewardedEvents* events = nullptr;
  bool loaded = false;
};
// Set by a showing or by Destroy; either way the advert cannot be shown after that.
struct AppOpenAd::State {
  AppOpenEvents* events = nullptr;
  bool shown = false;
};

namespace {

// A notice that waits; due is a moment on the clock of Now().
struct Pending {
  double due;
  std::function<void()> notice;
};

// The full-screen advert on screen, and who hears how it ends.
struct OnScreen {
  // None means the slot is free, and a new advert may start only then.
  Showing kind = Showing::None;
  Network network = Network::Primary;
  double since = 0;
  int promotion = -1;
  bool earned = false;
  // Set for the primary network's rewarded adverts alone; the second network tells of a reward
  // through its closing notice.
  std::function<void()> earn;            // the reward notice, once the countdown ran out
  std::function<void(bool)> close;       // the closing notices; true when watched to the end
  // Set by the second network only; elsewhere a click does nothing.
  std::function<void()> click;
};

struct SecondListener {
  ShowListener* listener = nullptr;
  Alive alive;
};

// Everything the networks remember lives here, so that Reset can start over by assigning a fresh
// one. A new field belongs here too, with its start value.
struct State {
  // Indexed by Network, primary first.
  NetworkScript scripts[2];
  bool reachable = true;
  Timing timing;
  std::vector<Pending> pending;
  bool primaryInitialised = false;
  // Second network.
  enum class Init { None, Running, Done, Failed } secondInit = Init::None;
  // Loads asked for before the second network has started; Initialize runs them when it ends,
  // whether it worked or not.
  std::vector<std::function<void()>> afterSecondInit;
  std::map<std::string, std::string, std::less<>> meta;
  std::set<std::string, std::less<>> loadedPlacements;
  bool secondBanner = false;
  AdPosition secondBannerPosition = AdPosition::Bottom;
  // Screens.
  OnScreen screen;
  // Weak, because the views own their states. An entry may have expired, so check the lock.
  std::vector<std::weak_ptr<BannerView::State>> banners;
  std::map<int, std::function<void(AppState)>> subscribers;
  int nextSubscriber = 1;
  bool foreground = true;
  int nextPromotion = 0;
  // One ahead of the full-screen turn, so with two or more promotions the first banner and the
  // first full-screen advert differ.
  int nextBannerPromotion = 1;
  // Whether the game had its sound paused before the advert came, to be restored when it closes.
  bool soundWasPaused = false;
  bool promotionsRead = false;
  std::vector<Promotion> promotions;
};

// Made on first use, so it does not matter which code asks for it first.
State& S() {
  static State s;
  return s;
}

// The one clock for due times, countdowns and the time an advert has been up; mixing in another
// would upset them all.
double Now() { return Time::realtimeSinceStartup(); }

// Notices go through the main-thread queue, never inside the call that caused them.
void Later(float seconds, std::function<void()> notice) { S().pending.push_back({Now() + seconds, std::move(notice)}); }
void Soon(std::function<void()> notice) { MainThread::Post(std::move(notice)); }

// A negative latency counts as none.
float Latency(Network n) { return std::max(0.0f, S().scripts[static_cast<int>(n)].latency); }

// Empty when the request fills.
std::string Outcome(Network n) {
  // Being offline beats whatever the script says.
  if (!S().reachable) return "Network error: the device is offline";
  switch (S().scripts[static_cast<int>(n)].fill) {
    case Fill::Fill: return {};
    case Fill::Empty: return "No fill";
    case Fill::Fail: return "Internal error: the request failed";
  }
  return {};
}

// Full-screen adverts and banners take turns through the promotions on their own.
int NextPromotion(bool banner = false) {
  // At least 1, so an empty list does not divide by zero; the turn is then 0, which the overlay
  // shows as a plain test advert.
  int count = std::max<int>(1, static_cast<int>(Promotions().size()));
  int& next = banner ? S().nextBannerPromotion : S().nextPromotion;
  // With three promotions the turns run 0, 1, 2, 0.
  return next++ % count;
}

// Calls a copy: the handler may replace the very handle that holds it.
template <class F, class... A>
void Call(const F& f, A&&... a) {
  F copy = f;
  if (copy) copy(std::forward<A>(a)...);
}

// False when an advert of either network is up, and then nothing has changed, not even the
// promotion's turn. Callers give up their loaded advert only after true, so a refused one can be
// shown later.
bool BeginShowing(Showing kind, Network network, std::function<void(bool)> close, std::function<void()> earn = {},
                  std::function<void()> click = {}) {
  if (S().screen.kind != Showing::None) return false;
  S().screen = {kind, network, Now(), NextPromotion(), false, std::move(earn), std::move(close), std::move(click)};
  // The game's sound waits while the advert plays, and comes back as it was.
  S().soundWasPaused = Audio::Paused();
  Audio::PauseAll(true);
  return true;
}

// Seconds an advert must have been up before CloseShowing accepts.
float ClosableAfter(Showing kind) {
  const Timing& t = S().timing;
  switch (kind) {
    case Showing::Interstitial: return t.interstitialClosableAfter;
    case Showing::AppOpen: return t.appOpenClosableAfter;
    // A rewarded advert may be left at any moment; only the full countdown pays.
    case Showing::Rewarded: return 0.0f;
    case Showing::None: break;
  }
  return 0.0f;
}

// An interstitial's or a rewarded advert's load: it answers after the network's latency.
template <class St>
void LoadFullScreen(const std::shared_ptr<St>& state) {
  std::weak_ptr<St> weak = state;
  // Decided when the load is asked for; changing the script or going offline during the wait does
  // not alter this answer.
  std::string error = Outcome(Network::Primary);
  Later(Latency(Network::Primary), [weak, error] {
    auto s = weak.lock();
    if (!s) return;
    if (!error.empty()) return Call(s->events->failedToLoad, error);
    // Set before the notice, so a handler may call Show straight away.
    s->loaded = true;
    Call(s->events->loaded);
  });
}

// Marks the reward as earned once the full length has passed. The flag is raised before the notice
// is queued, so the notice goes out once; it is raised for the second network too, where it
// decides how the closing is reported.
void StepCountdown() {
  OnScreen& s = S().screen;
  if (s.kind != Showing::Rewarded || s.earned) return;
  if (Now() - s.since < S().timing.rewardedLength) return;
  s.earned = true;
  if (s.earn) Soon(s.earn);
}

// The application is in front while it has focus and is not in the background.
void StepAppState() {
  bool foreground = AppNotices::HasFocus() && !AppNotices::InBackground();
  if (foreground == S().foreground) return;
  S().foreground = foreground;
  AppState state = foreground ? AppState::Foreground : AppState::Background;
  for (auto& [id, notice] : S().subscribers) {
    // Only the id travels with the notice. The handler is looked up when the notice runs, so
    // someone who unsubscribed in between hears nothing.
    int who = id;
    Soon([who, state] {
      auto it = S().subscribers.find(who);
      if (it != S().subscribers.end()) Call(it->second, state);
    });
  }
}

// One pass of the simulation. The overlay is asked for only when an advert is up, a banner view
// exists or the second banner is on, so a game without adverts never gets one from here.
void Step() {
  if (S().screen.kind != Showing::None || !S().banners.empty() || S().secondBanner) AdOverlay::Ensure();
  StepAppState();
  StepCountdown();
  double now = Now();
  // Puts what still waits in front and what is due at the back, each in the order it was asked
  // for. At time 6, notices due at 5, 9 and 3 leave 9 waiting and send 5, then 3.
  auto due = std::stable_partition(S().pending.begin(), S().pending.end(), [&](const Pending& p) { return p.due > now; });
  std::vector<Pending> ready(std::make_move_iterator(due), std::make_move_iterator(S().pending.end()));
  S().pending.erase(due, S().pending.end());
  for (auto& p : ready) Soon(std::move(p.notice));
}

class AdvertsSystem : public System {
 public:
  void AfterUpdate() override { Step(); }
};

// Also the words ParseFill accepts, so the script file and the warnings speak alike.
const char* FillName(Fill f) { return f == Fill::Fill ? "fill" : f == Fill::Empty ? "empty" : "fail"; }

}  // namespace

// ---- scripts

void SetScript(Network network, NetworkScript script) { S().scripts[static_cast<int>(network)] = script; }
NetworkScript Script(Network network) { return S().scripts[static_cast<int>(network)]; }

// Needs the exact lower-case word; on anything else out is left untouched.
bool ParseFill(std::string_view text, Fill& out) {
  for (Fill f : {Fill::Fill, Fill::Empty, Fill::Fail})
    if (text == FillName(f)) {
      out = f;
      return true;
    }
  return false;
}

// Applies a JSON script on top of the current settings. A file that is missing, unreadable as JSON
// or not an object changes nothing, and a bad value is warned about and skipped while the others
// still count.
void LoadScriptFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return;  // no file: the networks fill
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    Log::Warnf("{}: not JSON ({}); the advert networks keep their defaults", file.string(), e.what());
    return;
  }
  auto network = [&](const char* key, Network n) {
    if (!j.contains(key)) return;
    const auto& v = j[key];
    // Starts from the script in force, so a key left out keeps its value.
    NetworkScript script = Script(n);
    if (v.contains("fill")) {
      Fill f;
      if (!v["fill"].is_string() || !ParseFill(v["fill"].get<std::string>(), f))
        Log::Warnf("{}: {}.fill must be \"fill\", \"empty\" or \"fail\"; kept \"{}\"", file.string(), key, FillName(script.fill));
      else
        script.fill = f;
    }
    if (v.contains("latency")) {
      if (!v["latency"].is_number() || v["latency"].get<double>() < 0)
        Log::Warnf("{}: {}.latency must be seconds from 0; kept {}", file.string(), key, script.latency);
      else
        script.latency = v["latency"].get<float>();
    }
    SetScript(n, script);
  };
  if (!j.is_object()) {
    Log::Warnf("{}: expected an object with \"primary\", \"second\" and \"offline\"", file.string());
    return;
  }
  network("primary", Network::Primary);
  network("second", Network::Second);
  if (j.contains("offline")) {
    if (j["offline"].is_boolean())
      SetReachable(!j["offline"].get<bool>());
    else
      Log::Warnf("{}: offline must be true or false", file.string());
  }
}

bool Reachable() { return S().reachable; }
void SetReachable(bool reachable) { S().reachable = reachable; }
void SetTiming(Timing timing) { S().timing = timing; }
Timing CurrentTiming() { return S().timing; }

namespace {

// Reads #rrggbb as an opaque colour: #ff8000 gives 1, 0.502, 0. Anything else returns the
// fallback; the check for hex digits comes first so that stoul has nothing to throw on.
Color Hex(const nlohmann::json& j, Color fallback) {
  if (!j.is_string()) return fallback;
  std::string s = j.get<std::string>();
  if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    return fallback;
  unsigned long v = std::stoul(s.substr(1), nullptr, 16);
  return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, 1};
}

// content/ads/promotions.json: what the test adverts show. A bad entry is named and left out.
std::vector<Promotion> ReadPromotions() {
  std::vector<Promotion> out;
  auto file = Content::Resolve("ads/promotions.json");
  std::ifstream in(file);
  // Having no file is normal and gives an empty list, without a warning.
  if (!in) return out;
  try {
    auto j = nlohmann::json::parse(in);
    for (auto& e : j.at("promotions")) {
      Promotion p;
      p.headline = e.value("headline", "");
      p.tagline = e.value("tagline", "");
      p.action = e.value("action", "");
      // Read before the art, whose shapes take the accent when they name no colour of their own.
      if (e.contains("accent")) p.accent = Hex(e["accent"], p.accent);
      if (e.contains("sky")) p.sky = Hex(e["sky"], p.sky);
      if (e.contains("art"))
        for (auto& a : e["art"]) {
          PromoShape shape;
          // A shape without a box throws, as does a box with fewer than four numbers. The first
          // two are its centre, the others its size.
          auto box = a.at("box");
          shape.x = box.at(0), shape.y = box.at(1), shape.width = box.at(2), shape.height = box.at(3);
          shape.rotation = a.value("rotation", 0.0f);
          shape.color = Hex(a.value("color", nlohmann::json()), p.accent);
          p.art.push_back(shape);
        }
      out.push_back(std::move(p));
    }
  } catch (const std::exception& e) {
    Log::Warnf("{}: {}; the test adverts show no promotions", Content::Shown(file), e.what());
    // One exception empties the whole list, including promotions already read.
    out.clear();
  }
  return out;
}

}  // namespace

// Marks the list as read, so promotions set by hand are not replaced by the file.
void SetPromotions(std::vector<Promotion> promotions) {
  S().promotions = std::move(promotions);
  S().promotionsRead = true;
}
// Reads the file on the first call and not again until Reset, even when it held nothing. The
// reference is to the live list: SetPromotions and Reset replace its elements, so do not keep it
// across them.
const std::vector<Promotion>& Promotions() {
  if (!S().promotionsRead) SetPromotions(ReadPromotions());
  return S().promotions;
}

// ---- sizes

float DpToPixels(float dp) { return ScreenFacts::Dpi() * dp / 160.0f; }

// The reverse of DpToPixels: 1080 pixels at 480 dpi are 360 dp.
int AdSize::FullWidthDp() { return static_cast<int>(std::lround(Screen::width() * 160.0f / ScreenFacts::Dpi())); }

// The network's rule: 15% of the screen's height, between 50 and 90 dp. A desktop
// window counts as a phone held that way, which is at most 360 dp tall in landscape.
AdSize AdSize::AnchoredAdaptive(int widthDp) {
  // A portrait screen of 2400 pixels at 480 dpi is 800 dp tall; 15% is 120, cut to 90. In
  // landscape the cap of 360 dp gives at most 54.
  float heightDp = Screen::height() * 160.0f / ScreenFacts::Dpi();
  if (ScreenFacts::GetOrientation() == ScreenFacts::Orientation::Landscape) heightDp = std::min(heightDp, 360.0f);
  int h = std::clamp(static_cast<int>(std::lround(heightDp * 0.15f)), 50, 90);
  return {widthDp, h, true};
}

// ---- primary network

void Initialize(std::function<void()> done) {
  // Only the latency counts here: done runs even when the device is offline or the script fails.
  Later(Latency(Network::Primary), [done] {
    S().primaryInitialised = true;
    Call(done);
  });
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : state_(std::make_shared<State>()) {
  state_->unit = std::move(unitId);
  state_->size = size;
  state_->position = position;
  state_->events = &events;
  // The view knows its size from the start, as a phone SDK's does.
  float w = size.width == AdSize::kFullWidth ? static_cast<float>(Screen::width()) : DpToPixels(size.width);
  // No wider than the screen. Both sizes are fixed now and stay when the window is resized, while
  // Banners works out the position anew on each call.
  state_->widthPx = std::min(w, static_cast<float>(Screen::width()));
  state_->heightPx = DpToPixels(size.height);
  // Listed at once, but Banners leaves it out until a load has filled.
  S().banners.push_back(state_);
}
BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd() {
  if (!state_) return;
  std::weak_ptr<State> weak = state_;
  std::string error = Outcome(Network::Primary);
  Later(Latency(Network::Primary), [weak, error] {
    auto s = weak.lock();
    if (!s) return;
    // A failed reload leaves loaded as it was, so an advert already on screen stays there.
    if (!error.empty()) return Call(s->events->failed, error);
    s->loaded = true;
    // Each fill takes the next turn, so reloading a banner changes what it shows.
    s->promotion = NextPromotion(true);
    Call(s->events->loaded);
  });
}
// Only notes the wish; the banner appears once it is loaded as well.
void BannerView::Show() {
  if (state_) state_->visible = true;
}
void BannerView::Hide() {
  if (state_) state_->visible = false;
}
// Takes the view off the list, sweeping out expired entries on the way, and drops the state. A
// load still under way then finds no state and stays silent. Later calls on the view do nothing,
// and its getters return zeros and defaults.
void BannerView::Destroy() {
  if (!state_) return;
  auto& list = S().banners;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](auto& w) { auto s = w.lock(); return !s || s == state_; }),
             list.end());
  state_.reset();
}
float BannerView::GetHeightInPixels() const { return state_ ? state_->heightPx : 0; }
float BannerView::GetWidthInPixels() const { return state_ ? state_->widthPx : 0; }
AdSize BannerView::size() const { return state_ ? state_->size : AdSize{}; }
AdPosition BannerView::position() const { return state_ ? state_->position : AdPosition::Top; }

InterstitialAd::InterstitialAd(std::string unitId) : state_(std::make_shared<State>()) {
  state_->unit = std::move(unitId);
  state_->events = &events;
}
InterstitialAd::~InterstitialAd() = default;
const std::string& InterstitialAd::unitId() const { return state_->unit; }

void InterstitialAd::LoadAd() { LoadFullScreen(state_); }
bool InterstitialAd::IsLoaded() const { return state_ && state_->loaded; }

// Returns without a notice when nothing is loaded or another advert is up, unlike a rewarded
// advert, which reports why.
void InterstitialAd::Show() {
  if (!IsLoaded()) return;
  std::weak_ptr<State> weak = state_;
  auto close = [weak](bool) {
    // Checked now and again when the notice runs, since the advert may be destroyed between the
    // two.
    if (auto s = weak.lock()) Soon([weak] {
        if (auto s = weak.lock()) Call(s->events->closed);
      });
  };
  if (!BeginShowing(Showing::Interstitial, Network::Primary, close)) return;
  // One load pays for one showing; the next needs a new LoadAd.
  state_->loaded = false;
  Soon([weak] {
    if (auto s = weak.lock()) Call(s->events->opened);
  });
}
void InterstitialAd::Destroy() { state_->loaded = false; }

RewardedAd::RewardedAd(std::string unitId) : state_(std::make_shared<State>()) {
  state_->unit = std::move(unitId);
  state_->events = &events;
}
RewardedAd::~RewardedAd() = default;

void RewardedAd::LoadAd() { LoadFullScreen(state_); }
bool RewardedAd::IsLoaded() const { return state_ && state_->loaded; }

// Each refusal reaches failedToShow through the queue, so the game is not called back from inside
// its own Show.
void RewardedAd::Show() {
  std::weak_ptr<State> weak = state_;
  auto fail = [weak](std::string why) {
    Soon([weak, why] {
      if (auto s = weak.lock()) Call(s->events->failedToShow, why);
    });
  };
  if (!IsLoaded()) return fail("The ad is not ready to be shown");
  if (!S().reachable) return fail("Network error: the device is offline");
  // Not queued here, because StepCountdown already queues it. The reward is one of "coins" each
  // time.
  auto earn = [weak] {
    if (auto s = weak.lock()) Call(s->events->earned, std::string("coins"), 1.0);
  };
  // The watched flag is not passed on: here the game learns of a reward from the earned notice,
  // and closed comes either way.
  auto close = [weak](bool) {
    Soon([weak] {
      if (auto s = weak.lock()) Call(s->events->closed);
    });
  };
  if (!BeginShowing(Showing::Rewarded, Network::Primary, close, earn)) return fail("Another advert is on screen");
  state_->loaded = false;
  Soon([weak] {
    if (auto s = weak.lock()) Call(s->events->opening);
  });
}
void RewardedAd::Destroy() { state_->loaded = false; }

AppOpenAd::AppOpenAd() : state_(std::make_shared<State>()) { state_->events = &events; }
AppOpenAd::~AppOpenAd() = default;

// The handler gets either a new advert and an empty text, or a null pointer and the reason. The
// orientation has no effect.
void AppOpenAd::Load(std::string unitId, ScreenOrientation, LoadDone done) {
  std::string error = Outcome(Network::Primary);
  Later(Latency(Network::Primary), [done, error] {
    if (!error.empty()) return Call(done, std::shared_ptr<AppOpenAd>(), error);
    Call(done, std::make_shared<AppOpenAd>(), std::string());
  });
}

void AppOpenAd::Show() {
  // The queued notices and the closing handler hold the advert itself, so it lives until they have
  // run even when the game lets go of it. The advert must be owned by a shared_ptr for this, as
  // those from Load are.
  std::shared_ptr<AppOpenAd> self = shared_from_this();
  auto notify = [self](auto member, auto... args) {
    Soon([self, member, args...] { Call(self->events.*member, args...); });
  };
  if (state_->shown) return notify(&AppOpenEvents::failedToPresent, std::string("The ad has already been shown"));
  auto close = [notify](bool) { notify(&AppOpenEvents::dismissed); };
  if (!BeginShowing(Showing::AppOpen, Network::Primary, close))
    return notify(&AppOpenEvents::failedToPresent, std::string("Another advert is on screen"));
  // Set only once the slot was won, so an advert refused because another was up can be tried
  // again.
  state_->shown = true;
  notify(&AppOpenEvents::presented);
  notify(&AppOpenEvents::impression);
  notify(&AppOpenEvents::paid, std::string("USD"), 1200LL);
}
// Counts as shown from now on, so a later Show reports failure.
void AppOpenAd::Destroy() { state_->shown = true; }

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

// The handler hears changes only, not the present state. Ids start at 1 and are not reused before
// Reset.
Subscription SubscribeAppState(std::function<void(AppState)> notice) {
  int id = S().nextSubscriber++;
  S().subscribers[id] = std::move(notice);
  return id;
}
void UnsubscribeAppState(Subscription id) { S().subscribers.erase(id); }

// ---- second network

namespace Second {

bool IsSupported() { return true; }
const char* PlatformName() { return "Desktop"; }
bool IsInitialized() { return S().secondInit == State::Init::Done; }

void Initialize(std::string gameId, bool testMode, InitializationListener* listener, Alive alive) {
  // Ignored while a start is running or done, and the new listener hears nothing; after a failure
  // it may be tried again.
  if (S().secondInit == State::Init::Running || S().secondInit == State::Init::Done) return;
  S().secondInit = State::Init::Running;
  // Having no advert to give does not stop the network from starting.
  std::string error = Outcome(Network::Second);
  if (S().scripts[1].fill == Fill::Empty && S().reachable) error.clear();
  if (error.empty() && gameId.empty()) error = "No game id given";
  Later(Latency(Network::Second), [listener, alive, error] {
    // The result is set before anyone is told, because the waiting loads look at it through
    // IsInitialized.
    S().secondInit = error.empty() ? State::Init::Done : State::Init::Failed;
    // Moved out first, so a listener that starts the network again queues new loads in an empty
    // list, apart from those about to run.
    auto waiting = std::move(S().afterSecondInit);
    S().afterSecondInit.clear();
    if (listener && (!alive || alive())) {
      if (error.empty())
        listener->OnInitializationComplete();
      else
        listener->OnInitializationFailed("INTERNAL_ERROR", error);
    }
    // Run after a failure too; each then answers that the network is not initialised.
    for (auto& w : waiting) w();
  });
}

void SetMetaData(std::string category, std::string key, std::string value) {
  S().meta[category + "." + key] = std::move(value);
}
std::string MetaData(std::string_view category, std::string_view key) {
  auto it = S().meta.find(std::string(category) + "." + std::string(key));
  return it == S().meta.end() ? std::string() : it->second;
}

// A load asked for before the network has started waits for it, as a phone SDK queues it.
void Load(std::string placement, LoadListener* listener, Alive alive) {
  auto answer = [placement, listener, alive](std::string error, std::string message) {
    Soon([=] {
      // The placement counts as loaded even when nobody listens any more.
      if (error.empty()) S().loadedPlacements.insert(placement);
      // Asked when the notice runs, as the listener is a bare pointer that may have gone since;
      // without an alive test it is taken to be there.
      if (!listener || (alive && !alive())) return;
      if (error.empty())
        listener->OnAdLoaded(placement);
      else
        listener->OnAdFailedToLoad(placement, error, message);
    });
  };
  auto request = [placement, answer] {
    if (!IsInitialized()) return answer("INITIALIZE_FAILED", "The network is not initialised");
    // Settled when the request runs, so a load that waited for the start uses the script of that
    // later moment.
    std::string error = Outcome(Network::Second);
    Later(Latency(Network::Second), [answer, error] {
      if (error.empty()) return answer({}, {});
      answer(error == "No fill" ? "NO_FILL" : "INTERNAL_ERROR", error);
    });
  };
  if (S().secondInit == State::Init::None || S().secondInit == State::Init::Running)
    S().afterSecondInit.push_back(request);
  else
    request();
}

bool IsLoaded(std::string_view placement) { return S().loadedPlacements.count(placement) > 0; }

void Show(std::string placement, ShowListener* listener, Alive alive) {
  auto heard = [listener, alive] { return listener && (!alive || alive()); };
  auto fail = [=](std::string code, std::string message) {
    Soon([=] {
      if (heard()) listener->OnShowFailure(placement, code, message);
    });
  };
  if (!IsInitialized()) return fail("NOT_INITIALIZED", "The network is not initialised");
  if (!S().reachable) return fail("NO_CONNECTION", "The device is offline");
  if (!IsLoaded(placement)) return fail("NOT_READY", "Placement " + placement + " is not loaded");
  // Matches both "Rewarded" and "rewarded"; the name alone decides which kind of advert it is.
  bool rewarded = placement.find("ewarded") != std::string::npos;
  // A rewarded advert closed before its countdown ended is Skipped. Any other closing is
  // Completed, since CloseShowing refuses to come too early.
  auto close = [=](bool watched) {
    Soon([=] {
      if (heard())
        listener->OnShowComplete(placement, watched ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
    });
  };
  auto click = [=] {
    Soon([=] {
      if (heard()) listener->OnShowClick(placement);
    });
  };
  if (!BeginShowing(rewarded ? Showing::Rewarded : Showing::Interstitial, Network::Second, close, {}, click))
    return fail("ALREADY_SHOWING", "Another advert is on screen");
  // The check above found the placement, so find cannot miss here. It must be loaded again before
  // the next showing.
  S().loadedPlacements.erase(S().loadedPlacements.find(placement));
  Soon([=] {
    if (heard()) listener->OnShowStart(placement);
  });
}

// Read by Banners on each call, so a banner already showing moves at once.
void SetBannerPosition(AdPosition position) { S().secondBannerPosition = position; }
// Needs a started network but no load; the placement is not looked at.
void ShowBanner(std::string) {
  if (IsInitialized()) S().secondBanner = true;
}
void HideBanner() { S().secondBanner = false; }
bool BannerShowing() { return S().secondBanner; }

}  // namespace Second

// ---- on screen

Showing CurrentlyShowing() { return S().screen.kind; }
Network ShowingNetwork() { return S().screen.network; }
float ShownFor() { return S().screen.kind == Showing::None ? 0.0f : static_cast<float>(Now() - S().screen.since); }
float SecondsUntilClosable() {
  if (S().screen.kind == Showing::None) return 0.0f;
  // An interstitial closable after 5 seconds and shown for 2 gives 3; a rewarded advert gives 0
  // throughout.
  return std::max(0.0f, ClosableAfter(S().screen.kind) - ShownFor());
}
int ShowingPromotion() { return S().screen.kind == Showing::None ? -1 : S().screen.promotion; }
bool RewardEarned() { return S().screen.earned; }

bool CloseShowing() {
  OnScreen& s = S().screen;
  if (s.kind == Showing::None || SecondsUntilClosable() > 0) return false;
  // An interstitial or app-open advert counts as watched once it may be closed.
  bool watched = s.kind != Showing::Rewarded || s.earned;
  // Taken out before the slot is cleared, which would wipe it. By the time it is called the slot
  // is free and the sound is back, so another advert can start.
  auto close = std::move(s.close);
  s = {};
  Audio::PauseAll(S().soundWasPaused);
  Call(close, watched);
  return true;
}

void ClickShowing() { Call(S().screen.click); }

// Places each banner in pixels from the top left, y downwards. On a 1280 x 720 screen a 320 x 50
// banner at Bottom lies at x 480, y 670.
std::vector<BannerOnScreen> Banners() {
  std::vector<BannerOnScreen> out;
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  auto place = [&](AdPosition p, float w, float h, int promotion, bool second) {
    float x = (sw - w) * 0.5f, y = 0;
    switch (p) {
      case AdPosition::Top: break;
      case AdPosition::Bottom: y = sh - h; break;
      case AdPosition::TopLeft: x = 0; break;
      case AdPosition::TopRight: x = sw - w; break;
      case AdPosition::BottomLeft: x = 0, y = sh - h; break;
      case AdPosition::BottomRight: x = sw - w, y = sh - h; break;
      case AdPosition::Center: y = (sh - h) * 0.5f; break;
    }
    out.push_back({x, y, w, h, promotion, second});
  };
  for (auto& weak : S().banners)
    if (auto s = weak.lock(); s && s->loaded && s->visible) place(s->position, s->widthPx, s->heightPx, s->promotion, false);
  // The second network's banner has a fixed size and the first promotion, and comes last in the
  // list.
  if (S().secondBanner) place(S().secondBannerPosition, DpToPixels(320), DpToPixels(50), 0, true);
  return out;
}

void RegisterAdverts() {
  RegisterComponent<AdOverlay>();
  static AdvertsSystem system;
  // Calling this again must not add the system twice, or Step would run twice a frame.
  static bool added = false;
  if (added) return;
  added = true;
  Engine::AddSystem(&system);
}

// Drops waiting answers, subscribers and any advert on screen without telling anyone, and does not
// touch the sound.
void Reset() { S() = State{}; }

}  // namespace engine::Ads
