/*
 * Draws whatever Ads reports as showing, with the engine's own UI widgets. Ensure creates the
 * single overlay object, Awake builds the full-screen advert once, and banners are built as they
 * are needed. Each Update reads the state from Ads afresh and moves, shows or hides the widgets to
 * match; colours and art are redone only when the promotion changes. The overlay decides nothing
 * itself: its buttons and the Escape key call back into Ads, which may refuse.
 */
#include "engine/services/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/services/Adverts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The one overlay; Ensure checks it, so it can be called every frame.
Ref<AdOverlay> overlay;

constexpr const char* kRounded = "textures/ui/rounded.png";
constexpr const char* kRound = "textures/ui/round.png";
const Color kInk{0.04f, 0.06f, 0.1f, 1};
const Color kPaper{0.91f, 0.93f, 0.99f, 1};
const Color kMuted{0.6f, 0.66f, 0.76f, 1};

// Anchors are shares of the parent. Where the two anchors coincide, the size is the widget's own;
// where they are apart, it is added to the span between them, so a negative size leaves a margin.
GameObject* Node(GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                 Vector2 size, Vector2 position) {
  GameObject* g = World::Get().CreateObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->anchorMin = anchorMin;
  rt->anchorMax = anchorMax;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return g;
}
GameObject* Stretched(GameObject* parent, const char* name) {
  return Node(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// Widgets let clicks through unless asked, so a label or decoration does not block the button
// beneath it. Only the rounded sprite gets a border, which keeps its corners from stretching; it
// is recognised by its text, not by its pointer.
Image* Paint(GameObject* g, Color c, const char* sprite = nullptr, bool takesClicks = false) {
  auto* image = g->AddComponent<Image>();
  image->color = c;
  image->raycastTarget = takesClicks;
  if (sprite) {
    image->sprite.path = sprite;
    if (std::string_view(sprite) == kRounded) {
      image->border = {16, 16, 16, 16};
      image->pixelsPerUnit = 2;
    }
  }
  return image;
}

Text* Write(GameObject* g, int size, Color c, const char* align, bool bold = false) {
  auto* t = g->AddComponent<Text>();
  t->fontSize = size;
  t->color = c;
  t->alignment = align;
  t->fontStyle = bold ? "Bold" : "Normal";
  t->wrap = false;
  return t;
}

// Takes a plain function pointer, so a lambda passed here must capture nothing.
void Press(GameObject* g, void (*what)()) {
  auto* b = g->AddComponent<Button>();
  b->onClick.AddListener([what](const std::any&) { what(); });
}

// Accepts null and skips a change that is none, because the Show methods call it every frame.
void SetActive(GameObject* g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}

// Scales the colour and keeps alpha. A factor above 1 lightens: 0.2 at 1.3 becomes 0.26.
Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

}  // namespace

void AdOverlay::Ensure() {
  if (overlay) return;
  GameObject* g = World::Get().CreateObject("Adverts");
  DontDestroyOnLoad(g);
  overlay = g->AddComponent<AdOverlay>();
}

void AdOverlay::Awake() {
  BuildFullScreen();
  // Banners are placed in screen pixels.
  bannerCanvas_ = World::Get().CreateObject("Banners", &gameObject());
  auto* c = bannerCanvas_->AddComponent<Canvas>();
  c->screenMatchMode = "ConstantPixelSize";
  // Below the 1000 of the full-screen canvas, so an advert covers the banners.
  c->sortingOrder = 900;
}

void AdOverlay::BuildFullScreen() {
  full_ = World::Get().CreateObject("FullScreen", &gameObject());
  auto* canvas = full_->AddComponent<Canvas>();
  canvas->sortingOrder = 1000;  // over every panel and the GUI pass
  GameObject* root = Stretched(full_, "Advert");
  sky_ = Paint(root, kInk, nullptr, true);  // takes every click under the advert
  glow_ = Paint(Node(root, "Glow", {0.28f, 0.5f}, {0.28f, 0.5f}, {0.5f, 0.5f}, {900, 760}, {0, 0}), {1, 1, 1, 0.2f}, kRound);
  Paint(Node(root, "Horizon", {0, 0}, {1, 0}, {0.5f, 0}, {0, 170}, {0, 0}), {0, 0, 0, 0.28f});

  art_.root = Node(root, "Art", {0.28f, 0.5f}, {0.28f, 0.5f}, {0.5f, 0.5f}, {440, 440}, {0, 10});

  GameObject* copy = Node(root, "Copy", {0.56f, 0.5f}, {0.56f, 0.5f}, {0, 0.5f}, {500, 360}, {0, 10});
  headline_ = Write(Node(copy, "Headline", {0, 1}, {1, 1}, {0, 1}, {0, 80}, {0, 0}), 44, kPaper, "UpperLeft", true);
  tagline_ = Write(Node(copy, "Tagline", {0, 1}, {1, 1}, {0, 1}, {0, 80}, {0, -80}), 22, kMuted, "UpperLeft");
  tagline_->wrap = true;
  GameObject* action = Node(copy, "Action", {0, 1}, {0, 1}, {0, 1}, {300, 72}, {0, -200});
  actionBack_ = Paint(action, {1, 1, 1, 1}, kRounded, true);
  Press(action, [] { Ads::ClickShowing(); });
  actionText_ = Write(Stretched(action, "Label"), 26, kInk, "MiddleCenter", true);

  GameObject* badge = Node(root, "Badge", {0, 1}, {0, 1}, {0, 1}, {190, 38}, {28, -26});
  Paint(badge, {0.98f, 0.8f, 0.2f, 1}, kRounded);
  badge_ = Write(Stretched(badge, "Label"), 18, kInk, "MiddleCenter", true);

  // The countdown and the close button share this corner; ShowFullScreen empties the one when it
  // shows the other.
  GameObject* corner = Node(root, "Corner", {1, 1}, {1, 1}, {1, 1}, {64, 64}, {-26, -22});
  Paint(corner, {0, 0, 0, 0.55f}, kRound);
  timer_ = Write(Stretched(corner, "Seconds"), 24, kPaper, "MiddleCenter", true);
  closeButton_ = Stretched(corner, "Close");
  // All but invisible, yet an image that takes clicks: it is what makes the whole corner
  // pressable.
  Paint(closeButton_, {1, 1, 1, 0.001f}, nullptr, true);
  Press(closeButton_, [] { Ads::CloseShowing(); });
  Write(Stretched(closeButton_, "Cross"), 36, kPaper, "MiddleCenter", false)->text = "\u00d7";

  progress_ = Node(root, "Progress", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {900, 64}, {0, 34});
  Paint(Node(progress_, "Track", {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {0, 0}), {1, 1, 1, 0.15f}, kRounded);
  progressFill_ = Paint(Node(progress_, "Fill", {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {0, 0}), {1, 1, 1, 1});
  // Lets fillAmount, from 0 to 1, set how much of the bar shows.
  progressFill_->fillMethod = "Horizontal";
  progressText_ = Write(Node(progress_, "Reward", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 20}), 20, kPaper, "MiddleCenter", true);
  SetActive(full_, false);
}

// Anchored and pivoted at the top left, so ShowBanners can place it straight from pixel
// coordinates. The size given here is a start value, replaced there.
AdOverlay::BannerNode AdOverlay::BuildBanner() {
  BannerNode b;
  b.root = Node(bannerCanvas_, "Banner", {0, 1}, {0, 1}, {0, 1}, {320, 50}, {0, 0});
  b.back = Paint(b.root, kInk, nullptr, true);
  b.stripe = Paint(Node(b.root, "Stripe", {0, 0}, {0, 1}, {0, 0.5f}, {6, 0}, {0, 0}), kPaper);
  b.art.root = Node(b.root, "Art", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {40, 40}, {34, 0});
  // On a banner 320 wide the text is 320 - 186 = 134 wide and starts at 64, ending at 198, just
  // where the 112 wide button with its margin of 10 begins.
  b.headline = Write(Node(b.root, "Headline", {0, 0}, {1, 1}, {0, 0.5f}, {-186, -6}, {64, 0}), 18, kPaper, "MiddleLeft", true);
  b.headline->wrap = true;
  GameObject* action = Node(b.root, "Action", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {112, 30}, {-10, 0});
  Paint(action, kPaper, kRounded);
  b.action = Write(Stretched(action, "Label"), 16, kInk, "MiddleCenter", true);
  return b;
}

// Removes the old shapes first, so an index outside the list leaves the art empty.
void AdOverlay::FillArt(Art& art, int promotion) {
  for (GameObject* g : art.shapes) World::Get().Destroy(g);
  art.shapes.clear();
  const auto& list = Ads::Promotions();
  if (promotion < 0 || promotion >= static_cast<int>(list.size())) return;
  for (const Ads::PromoShape& s : list[promotion].art) {
    GameObject* g = Node(art.root, "Shape", {s.x, s.y}, {s.x, s.y}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The shape's box is a centre and a size in shares of the art's square: x 0.5 and width 0.4
    // span 0.3 to 0.7. One description thus fits both the 440 unit art and the 40 unit one of a
    // banner.
    g->GetComponent<RectTransform>()->anchorMin = {s.x - s.width * 0.5f, s.y - s.height * 0.5f};
    g->GetComponent<RectTransform>()->anchorMax = {s.x + s.width * 0.5f, s.y + s.height * 0.5f};
    g->transform().SetLocalEulerAngles({0, 0, s.rotation});
    Paint(g, s.color, kRounded);
    art.shapes.push_back(g);
  }
}

void AdOverlay::Update() {
  // Escape or a phone's back key closes the advert once it may be closed.
  if (Ads::CurrentlyShowing() != Ads::Showing::None &&
      (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Back)))
    Ads::CloseShowing();
  // Runs after the key check, so a closed advert disappears in the same frame.
  ShowFullScreen();
  ShowBanners();
}

void AdOverlay::ShowFullScreen() {
  Ads::Showing kind = Ads::CurrentlyShowing();
  SetActive(full_, kind != Ads::Showing::None);
  if (kind == Ads::Showing::None) {
    // No promotion has this number, so the next advert is painted anew even when it shows the same
    // promotion as the last.
    shownPromotion_ = -2;
    return;
  }
  int promotion = Ads::ShowingPromotion();
  const auto& list = Ads::Promotions();
  // Without promotions the index is 0 and the list is empty; a default Promotion then stands in
  // and the fallback texts below apply.
  Ads::Promotion p = promotion >= 0 && promotion < static_cast<int>(list.size()) ? list[promotion] : Ads::Promotion{};
  // Repainting destroys and recreates the art's objects, so it is kept to real changes.
  if (promotion != shownPromotion_) {
    shownPromotion_ = promotion;
    FillArt(art_, promotion);
    sky_->color = p.sky;
    glow_->color = {p.accent.r, p.accent.g, p.accent.b, 0.13f};
    actionBack_->color = p.accent;
    progressFill_->color = p.accent;
    headline_->text = p.headline.empty() ? "Test advert" : p.headline;
  }
  bool second = Ads::ShowingNetwork() == Ads::Network::Second;
  badge_->text = second ? "Ad \u00b7 Network 2" : "Ad \u00b7 Test advert";
  std::string tagline = p.tagline;
  if (kind == Ads::Showing::AppOpen) tagline = "Welcome back, pilot. " + tagline;
  tagline_->text = tagline;
  actionText_->text = p.action.empty() ? "PLAY NOW" : p.action;

  float wait = Ads::SecondsUntilClosable();
  SetActive(closeButton_, wait <= 0);
  // Rounded up, so 2.3 seconds left reads 3 and the number goes blank just as the close button
  // appears.
  timer_->text = wait > 0 ? fmt::format("{}", static_cast<int>(std::ceil(wait))) : "";

  bool rewarded = kind == Ads::Showing::Rewarded;
  SetActive(progress_, rewarded);
  if (rewarded) {
    // The lower limit keeps the division below from dividing by zero. With a length of 10 and 4
    // seconds shown, 6 are left, the bar stands at 0.4 and the text says 6 s.
    float length = std::max(0.01f, Ads::CurrentTiming().rewardedLength);
    float left = std::max(0.0f, length - Ads::ShownFor());
    progressFill_->fillAmount = std::clamp(1.0f - left / length, 0.0f, 1.0f);
    progressText_->text = Ads::RewardEarned() ? "Reward earned: close the advert to collect it"
                                              : fmt::format("Reward in {} s", static_cast<int>(std::ceil(left)));
  }
}

// Widgets are matched to banners by their place in the list. Spare ones are hidden and kept for
// later, not destroyed.
void AdOverlay::ShowBanners() {
  std::vector<Ads::BannerOnScreen> on = Ads::Banners();
  while (banners_.size() < on.size()) banners_.push_back(BuildBanner());
  const auto& list = Ads::Promotions();
  for (std::size_t i = 0; i < banners_.size(); ++i) {
    BannerNode& b = banners_[i];
    SetActive(b.root, i < on.size());
    if (i >= on.size()) continue;
    const Ads::BannerOnScreen& s = on[i];
    auto* rt = b.root->GetComponent<RectTransform>();
    rt->sizeDelta = {s.width, s.height};
    // Ads measures y downwards from the top of the screen, the canvas upwards.
    rt->anchoredPosition = {s.x, -s.y};
    // A narrow banner (the standard 320 x 50) has room for the headline alone.
    const bool roomy = s.width >= 600;
    // Position and size follow every frame; the rest waits for a change. A new widget starts at
    // promotion -1, which no banner has, so it is always painted once.
    if (b.promotion == s.promotion && b.roomy == roomy) continue;
    b.promotion = s.promotion;
    b.roomy = roomy;
    Ads::Promotion p = s.promotion < static_cast<int>(list.size()) ? list[s.promotion] : Ads::Promotion{};
    b.back->color = Darker(p.sky, 1.3f);
    b.stripe->color = p.accent;
    FillArt(b.art, s.promotion);
    b.headline->text = p.headline.empty() ? "Test advert" : roomy ? p.headline + "  \u00b7  " + p.tagline : p.headline;
    b.action->text = p.action.empty() ? "PLAY" : p.action;
  }
}

}  // namespace engine
