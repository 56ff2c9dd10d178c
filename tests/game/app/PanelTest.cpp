/*
 * Checks how a panel fades in and out, when it is hidden, and whether it catches taps meant for
 * what lies beneath. The fixture builds a button with a hidden panel over it and stops game time;
 * the tests then call PanelOn and PanelOff and step the runtime, reading the panel's active state,
 * its alpha and the target of a raycast.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycast.h"
#include "game/app/Panel.h"

namespace Valdrenn {
namespace {

constexpr int HIDING_FRAMES = 30;  // 0.5 s of real time

// A hidden full-screen panel on a canvas over a full-screen button, with the game's time standing still, as when
// a battle has ended.
class PanelTest : public ::testing::Test {
 protected:
  PanelTest() {
    Engine::World::BuildScope scope(runtime.world());
    Engine::Canvas& canvas = Engine::CreateCanvas("Canvas");
    auto& root = *canvas.GetComponent<Engine::RectTransform>();
    Engine::RectTransform& below = Engine::CreateUiObject("Below", root);
    below.Stretch();
    below.gameObject().AddComponent<Engine::Image>();
    beneath = &below.gameObject().AddComponent<Engine::Button>();
    // Created after the button under the same root, so it lies over the button and can take its
    // taps.
    Engine::RectTransform& rect = Engine::CreateUiObject("Panel", root);
    rect.Stretch();
    rect.gameObject().AddComponent<Engine::Image>();
    panel = &AddPanel(rect.gameObject());
    rect.gameObject().SetActive(false);
  }
  // With the time scale at 0, a fade or a hide that ran on game time would not move at all.
  void SetUp() override { Engine::Time::SetTimeScale(0); }

  bool Shown() const { return panel->gameObject().activeSelf(); }
  float Alpha() const { return panel->GetComponent<Engine::CanvasGroup>()->alpha(); }

  // What a tap in the middle of the screen reaches.
  bool TapReachesTheButtonBeneath() const {
    const Engine::Rect screen = beneath->GetComponent<Engine::RectTransform>()->ScreenRect();
    return Engine::RaycastUi(screen.center()).button == beneath;
  }

  Engine::Runtime runtime;
  Engine::Button* beneath = nullptr;
  Panel* panel = nullptr;
};

TEST_F(PanelTest, FadesInAndOutAndHidesInRealTime) {
  panel->PanelOn();
  runtime.StepFrames(1);
  // One frame of a fade must leave the alpha near 0; a panel that appeared at full strength would
  // give 1.
  EXPECT_LT(Alpha(), 0.2f) << "a panel never shown before fades in too";
  runtime.StepFrames(HIDING_FRAMES - 1);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_TRUE(panel->IsFullyShown());

  panel->PanelOff();
  EXPECT_FALSE(panel->IsFullyShown()) << "fading out from the call on";
  // One frame short of the hide: the panel is already transparent but still active, so the fade
  // must be shorter than the wait before hiding.
  runtime.StepFrames(HIDING_FRAMES - 1);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Alpha(), 0) << "faded out before it is hidden";
  runtime.StepFrames(1);
  EXPECT_FALSE(Shown());
}

TEST_F(PanelTest, ItCatchesThePointerWhileShownAndLetsItThroughFromTheMomentItFadesOut) {
  EXPECT_TRUE(TapReachesTheButtonBeneath());
  panel->PanelOn();
  EXPECT_FALSE(TapReachesTheButtonBeneath()) << "fading in";
  runtime.StepFrames(HIDING_FRAMES);
  EXPECT_FALSE(TapReachesTheButtonBeneath()) << "shown";
  panel->PanelOff();
  // Runs one check past the 30 frames of the hide, so the tap is tried during the fade, in its
  // transparent end and with the panel hidden.
  for (int frame = 0; frame <= HIDING_FRAMES; ++frame) {
    EXPECT_TRUE(TapReachesTheButtonBeneath()) << "a tap on what shows through is taken, frame " << frame;
    runtime.StepFrames(1);
  }
  panel->PanelOn();
  EXPECT_FALSE(TapReachesTheButtonBeneath()) << "shown again";
}

TEST_F(PanelTest, ShowingItAgainWhileItHidesKeepsItShown) {
  for (int hides : {1, 2}) {  // a second hide while the first runs, as from a double press
    SCOPED_TRACE(hides);
    panel->PanelOn();
    runtime.StepFrames(HIDING_FRAMES);
    for (int i = 0; i < hides; ++i) {
      panel->PanelOff();
      // 30 / 4 is 7 whole frames, so the panel is shown again 7 or 14 frames after the first hide,
      // before that hide is due at 30.
      runtime.StepFrames(HIDING_FRAMES / 4);
    }
    panel->PanelOn();
    // Sixty frames outlast both hides, so one that was not called off would have hidden the panel
    // by now.
    runtime.StepFrames(2 * HIDING_FRAMES);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Alpha(), 1);
  }
}

}  // namespace
}  // namespace Valdrenn
