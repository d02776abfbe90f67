#pragma once
// The two advertising networks the game talks to, behind one interface that mirrors
// what a phone SDK offers: a primary network (banners, interstitials, rewarded and
// app-open adverts, application state notices) and a second one (placements loaded and
// shown through listeners, metadata, a banner). The desktop build plays local test
// networks whose adverts are drawn by the engine over the game; a phone build puts the
// real SDKs behind the same calls.
//
// Every notice reaches the game through the main-thread queue, in a later frame phase
// than the call that caused it, never inside that call.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::Ads {

// ---- how the test networks behave (a tester forces each path with these)

enum class Fill { Fill, Empty, Fail };
struct NetworkScript {
  Fill fill = Fill::Fill;
  float latency = 0.5f;  // real seconds before a load or initialise answers
};
enum class Network { Primary, Second };

void SetScript(Network network, NetworkScript script);
NetworkScript Script(Network network);
// "fill", "empty" or "fail".
bool ParseFill(std::string_view text, Fill& out);
// {"primary": {"fill": "empty", "latency": 2}, "second": {...}, "offline": false}.
// Missing keys keep their values; a bad file or value is one log line naming it.
void LoadScriptFile(const std::filesystem::path& file);

// The device's network reachability (the stand-in for the platform's own).
bool Reachable();
void SetReachable(bool reachable);

// How long the test adverts keep the player (real seconds).
struct Timing {
  float interstitialClosableAfter = 5.0f;
  float rewardedLength = 15.0f;
  float appOpenClosableAfter = 3.0f;
};
void SetTiming(Timing timing);
Timing CurrentTiming();

// ---- primary network

// Banner positions as the primary network numbers them.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
// Sizes in dp; a width of kFullWidth spans the screen.
struct AdSize {
  static constexpr int kFullWidth = -1;
  int width = 320;
  int height = 50;
  bool adaptive = false;
  static AdSize Banner() { return {320, 50, false}; }
  static AdSize MediumRectangle() { return {300, 250, false}; }
  static AdSize SmartBanner() { return {kFullWidth, 50, false}; }
  // The anchored adaptive size for the current orientation at that width (dp).
  static AdSize AnchoredAdaptive(int widthDp);
  // The whole screen's width in dp.
  static int FullWidthDp();
  bool operator==(const AdSize&) const = default;
};
// pixels = dpi × dp / 160, with the screen's density.
float DpToPixels(float dp);

void Initialize(std::function<void()> done = {});

struct BannerEvents {
  std::function<void()> loaded, opened, closed;
  std::function<void(const std::string&)> failed;
};
class BannerView {
 public:
  BannerView(std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerEvents events;
  void LoadAd();
  void Show();
  void Hide();
  void Destroy();
  // 0 once destroyed.
  float GetHeightInPixels() const;
  float GetWidthInPixels() const;
  AdSize size() const;
  AdPosition position() const;
  struct State;

 private:
  std::shared_ptr<State> state_;
};

struct InterstitialEvents {
  std::function<void()> loaded, opened, closed;
  std::function<void(const std::string&)> failedToLoad;
};
class InterstitialAd {
 public:
  explicit InterstitialAd(std::string unitId);
  ~InterstitialAd();
  InterstitialEvents events;
  void LoadAd();
  bool IsLoaded() const;
  void Show();
  void Destroy();
  const std::string& unitId() const;
  struct State;

 private:
  std::shared_ptr<State> state_;
};

struct RewardedEvents {
  std::function<void()> loaded, opening, closed;
  std::function<void(const std::string&)> failedToLoad, failedToShow;
  std::function<void(const std::string& type, double amount)> earned;
};
class RewardedAd {
 public:
  explicit RewardedAd(std::string unitId);
  ~RewardedAd();
  RewardedEvents events;
  void LoadAd();
  bool IsLoaded() const;
  void Show();
  void Destroy();
  struct State;

 private:
  std::shared_ptr<State> state_;
};

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait };
struct AppOpenEvents {
  std::function<void()> presented, dismissed, impression;
  std::function<void(const std::string&)> failedToPresent;
  std::function<void(const std::string& currency, long long valueMicros)> paid;
};
// The network holds on to an advert while it is on screen, so its notices arrive even
// when the game has let go of it.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
 public:
  using LoadDone = std::function<void(std::shared_ptr<AppOpenAd> ad, const std::string& error)>;
  // The completion gets the advert, or nullptr and the error's message.
  static void Load(std::string unitId, ScreenOrientation orientation, LoadDone done);
  AppOpenAd();
  ~AppOpenAd();
  AppOpenEvents events;
  void Show();
  void Destroy();
  struct State;

 private:
  std::shared_ptr<State> state_;
};

// The application coming back to the front, or going away from it.
enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);
using Subscription = int;
Subscription SubscribeAppState(std::function<void(AppState)> notice);
void UnsubscribeAppState(Subscription id);

// ---- second network

enum class ShowCompletionState { Completed, Skipped, Unknown };
class InitializationListener {
 public:
  virtual ~InitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
};
class LoadListener {
 public:
  virtual ~LoadListener() = default;
  virtual void OnAdLoaded(const std::string& placement) = 0;
  virtual void OnAdFailedToLoad(const std::string& placement, const std::string& error,
                                      const std::string& message) = 0;
};
class ShowListener {
 public:
  virtual ~ShowListener() = default;
  virtual void OnShowFailure(const std::string& placement, const std::string& error,
                                     const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placement) = 0;
  virtual void OnShowClick(const std::string& placement) = 0;
  virtual void OnShowComplete(const std::string& placement, ShowCompletionState state) = 0;
};

// A listener is held weakly: one that is gone by the time its notice is due hears
// nothing. `alive` tells whether it is still there (a component's handle).
using Alive = std::function<bool()>;

namespace Second {
bool IsSupported();
const char* PlatformName();
bool IsInitialized();
void Initialize(std::string gameId, bool testMode, InitializationListener* listener = nullptr, Alive alive = {});
void SetMetaData(std::string category, std::string key, std::string value);
std::string MetaData(std::string_view category, std::string_view key);
void Load(std::string placement, LoadListener* listener = nullptr, Alive alive = {});
void Show(std::string placement, ShowListener* listener = nullptr, Alive alive = {});
bool IsLoaded(std::string_view placement);
void SetBannerPosition(AdPosition position);
void ShowBanner(std::string placement);
void HideBanner();
bool BannerShowing();
}  // namespace Second

// ---- what is on screen (the overlay, tests and headless runs read it)

enum class Showing { None, Interstitial, Rewarded, AppOpen };
Showing CurrentlyShowing();
// Which network shows it.
Network ShowingNetwork();
// Real seconds it has been on screen; until the player may close it (0 once they may).
float ShownFor();
float SecondsUntilClosable();
// The player closes the full-screen advert; false while it may not be closed yet.
bool CloseShowing();
// The player taps the advert's call to action.
void ClickShowing();
// Which of the game's promotions the advert on screen carries (-1: none showing).
int ShowingPromotion();
bool RewardEarned();

// What the test adverts promote: the game hands its own (the engine knows no game).
// The art is rounded shapes in a 1 × 1 box (x right, y up, centre at 0.5, 0.5).
struct PromoShape {
  float x = 0.5f, y = 0.5f, width = 0.1f, height = 0.1f, rotation = 0;
  Color color = Color::white();
};
struct Promotion {
  std::string headline, tagline, action;
  Color accent{0.96f, 0.62f, 0.04f, 1};
  Color sky{0.05f, 0.08f, 0.15f, 1};
  std::vector<PromoShape> art;
};
void SetPromotions(std::vector<Promotion> promotions);
const std::vector<Promotion>& Promotions();

struct BannerOnScreen {
  float x, y, width, height;  // pixels, origin top-left
  int promotion;
  bool second;
};
// Visible, loaded banners of both networks.
std::vector<BannerOnScreen> Banners();

// Registers the overlay and the test networks' clock in the frame; call once.
void RegisterAdverts();
// Default scripts, reachable, nothing loaded or showing, no subscribers (tests).
void Reset();

}  // namespace engine::Ads
