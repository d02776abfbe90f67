/*
 * Builds the consent form out of UI objects and keeps its visibility in step with Consent.
 * Form::Show calls Ensure, which makes the panel if there is none; Build lays out the backdrop,
 * card, texts and two buttons, and a button's click goes to Consent::AnswerForm. The click hides
 * nothing itself: Update polls FormShowing and switches the form object to match.
 */
#include "engine/services/ConsentPanel.h"

#include "engine/core/World.h"
#include "engine/services/Consent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Ref<ConsentPanel> panel;

constexpr const char* kQuestion =
    "Vornal is free because of adverts. May our advertising partners use data about this device "
    "to show you adverts that suit you? Either way you get the same game, and you can play at once.";

GameObject* Widget(const char* name, GameObject* parent, Vector2 size, Vector2 at) {
  GameObject* g = World::Get().CreateObject(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
  return g;
}

Text* Caption(GameObject* g, const char* text, int size, const char* style, Color color) {
  auto* t = g->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->fontStyle = style;
  t->alignment = "MiddleCenter";
  t->color = color;
  return t;
}

// Both answers are the same size and equally easy to reach.
void Answer(GameObject* card, const char* name, const char* caption, float x, Color fill, Color ink, bool granted) {
  // The centres sit at -165 and 165, so two buttons 250 wide leave a gap of 330 - 250 = 80 between
  // them.
  GameObject* b = Widget(name, card, {250, 64}, {x, -110});
  b->AddComponent<Image>()->color = fill;
  b->AddComponent<Button>()->onClick.AddListener([granted](const std::any&) { Consent::AnswerForm(granted); });
  GameObject* label = Widget("Label", b, {0, 0}, {0, 0});
  label->GetComponent<RectTransform>()->Stretch();
  Caption(label, caption, 24, "Bold", ink);
}

}  // namespace

void ConsentPanel::Ensure() {
  // A later form reuses the panel, whose next Update finds FormShowing true and brings it back.
  if (panel) return;
  GameObject* g = World::Get().CreateObject("ConsentPanel");
  DontDestroyOnLoad(g);
  panel = g->AddComponent<ConsentPanel>();
  panel->Build();
}

void ConsentPanel::Build() {
  auto* canvas = gameObject().AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  GameObject* form = Widget("Form", &gameObject(), {0, 0}, {0, 0});
  form->GetComponent<RectTransform>()->Stretch();
  form->AddComponent<Image>()->color = {0, 0, 0, 0.6f};  // the backdrop takes the clicks
  GameObject* card = Widget("Card", form, {660, 340}, {0, 0});
  card->AddComponent<Image>()->color = {0.06f, 0.09f, 0.15f, 1};
  Caption(Widget("Title", card, {600, 50}, {0, 125}), "Your privacy", 34, "Bold", Color::white());
  Text* body = Caption(Widget("Question", card, {588, 150}, {0, 5}), kQuestion, 21, "Normal", {0.85f, 0.89f, 0.96f, 1});
  // Caption centres text both ways; the longer question starts at the top of its box instead.
  body->alignment = "UpperCenter";
  Answer(card, "NotNow", "Not now", -165, {0.2f, 0.25f, 0.34f, 1}, Color::white(), false);
  Answer(card, "Accept", "Accept", 165, {0.96f, 0.62f, 0.04f, 1}, {0.06f, 0.08f, 0.12f, 1}, true);
  form_ = form;
  form->SetActive(Consent::FormShowing());
}

void ConsentPanel::Update() {
  bool show = Consent::FormShowing();
  // Only the child form is switched, not the panel's own object, so this polling goes on while the
  // form is hidden.
  if (form_ && form_->activeSelf() != show) form_->SetActive(show);
}

}  // namespace engine
