/*
 * Checks that the consent form shields the game's interface until it is answered. A game button
 * that fills the screen records the clicks that get through to it; the form is shown on top,
 * clicked beside its button and then on Accept, and the game button is tried again.
 */
#include "engine/services/ConsentPanel.h"

#include "engine/services/Consent.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/services/LocalServer.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

namespace Consent = engine::Consent;
using uitest::Recorder;

class ConsentPanelTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    uitest::UiTest::SetUp();
    Consent::ResetForTests();
  }
  void TearDown() override {
    Consent::ResetForTests();
    uitest::UiTest::TearDown();
  }
  // A screen-wide button of the game under the form.
  void GameButton() {
    Load(R"({"name": "Canvas", "components": [{"type": "Canvas", "fields": {"screenMatchMode": "ConstantPixelSize"}},
                                              {"type": "Recorder"}], "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"onClickTargets": ["/Canvas"], "onClickCalls": ["Recorder.Hit"]}}]}]})");
  }
  static void ShowForm() {
    Consent::SetRegionEea(true);
    Consent::RequestInfoUpdate({}, nullptr);
    std::shared_ptr<Consent::Form> form;
    Consent::LoadForm([&](std::shared_ptr<Consent::Form> f, std::optional<std::string>) { form = f; });
    // The form arrives through the main thread's queue, so the queue has to be run here before the
    // form can be shown.
    servicetest::PumpUntil([&] { return form != nullptr; });
    ASSERT_NE(form, nullptr);
    form->Show(nullptr);
    Step(2);
  }
};

// While the form waits, a click anywhere else reaches nothing beneath it; once it is
// answered, the game's buttons take clicks again.
TEST_F(ConsentPanelTest, TheFormTakesEveryClickUntilItIsAnswered) {
  GameButton();
  ShowForm();
  // A failed ASSERT in ShowForm leaves that helper and not the test, so the test checks for itself
  // that the form is up.
  ASSERT_TRUE(Consent::FormShowing());
  auto* recorder = Find<Recorder>("/Canvas");
  Click({40, 40});
  Click({400, 300});
  EXPECT_TRUE(recorder->calls.empty()) << "the backdrop took them";
  auto* canvas = Object("/ConsentPanel")->GetComponent<engine::Canvas>();
  float s = canvas->scale();
  // The offsets from 400, 300 are in canvas units, and the scale turns them into pixels: at scale
  // 1 the click lands at 565, 190.
  Click({400 + 165 * s, 300 - 110 * s});  // Accept
  EXPECT_EQ(Consent::StoredAnswer(), Consent::Answer::Granted);
  Step(2);
  EXPECT_FALSE(Consent::FormShowing());
  // The form took a click at this same point earlier; now it must reach the button.
  Click({400, 300});
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Hit"}));
}

}  // namespace
