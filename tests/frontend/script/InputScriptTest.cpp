/*
 * Follows a timed input script from text to effect: ParseInputScript turns lines into steps with a
 * time, a kind, an argument and a line number, and InputScriptPlayer plays them against a small UI
 * scene. Parsing gives either steps with an empty error or an error with no steps, so the error is
 * checked before the steps are used. When playing, BeforeFrame has to come ahead of the scene's
 * own step, which moves on the clock that decides what is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/KeyBinding.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "frontend/script/InputScript.h"
#include "tests/engine/ui/UiScene.h"

namespace Frontend {
namespace {

using Kind = ScriptStep::Kind;

TEST(InputScriptTest, ReadsEachKindOfStepAndSkipsBlankLinesAndComments) {
  const ParsedScript script = ParseInputScript(
      "# a menu visit\n"
      "at 0 key Escape\n"
      "\n"
      "  at 2.5 tap 960 540\r\n"
      "at 2.5 press Card 6\n"
      "at 4 type Ana Lúcia\n"
      "at 5 focus off\n");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.steps.size(), 5u);
  const ScriptStep& key = script.steps[0];
  EXPECT_EQ(key.kind, Kind::Key);
  EXPECT_EQ(key.text, "Escape");
  EXPECT_EQ(key.line, 2);
  EXPECT_EQ(script.steps[1].kind, Kind::Tap);
  EXPECT_EQ(script.steps[1].at, 2.5);
  EXPECT_EQ(script.steps[1].point, (Engine::Vector2{960, 540}));
  EXPECT_EQ(script.steps[2].text, "Card 6") << "a name runs to the end of the line";
  EXPECT_EQ(script.steps[3].kind, Kind::Type);
  EXPECT_EQ(script.steps[3].text, "Ana Lúcia");
  EXPECT_EQ(script.steps[4].kind, Kind::Focus);
  EXPECT_EQ(script.steps[4].text, "off");
}

TEST(InputScriptTest, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
  // The first literal is split after the mark because a hex escape takes in all the hex digits
  // that follow it: unsplit, the "a" of "at" would join the last byte.
  for (const char* text : {"\xEF\xBB\xBF"
                           "at 0 key Escape\n",
                           "\xEF\xBB\xBF# a comment\nat 0 key Escape\n"}) {
    const ParsedScript script = ParseInputScript(text);
    EXPECT_EQ(script.error, "") << text;
    ASSERT_EQ(script.steps.size(), 1u) << text;
    EXPECT_EQ(script.steps[0].text, "Escape");
  }
  EXPECT_NE(ParseInputScript("at 0 key Escape\n\xEF\xBB\xBF"
                             "at 1 key 1\n")
                .error,
            "")
      << "only at the start";
}

TEST(InputScriptTest, ABadLineIsNamedAndNothingOfTheScriptIsKept) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"at 1 key 1\nkey 2\n", "line 2: a step starts with \"at SECONDS\""},
      {"at -1 key 1\n", "line 1: the time is seconds, 0 or more"},
      {"at soon key 1\n", "line 1: the time is seconds, 0 or more"},
      {"at 1 key\n", "line 1: key takes one key name"},
      {"at 1 key A B\n", "line 1: key takes one key name"},
      {"at 1 tap 10\n", "line 1: tap takes two numbers, x and y on the canvas"},
      {"at 1 tap 10 x\n", "line 1: tap takes two numbers, x and y on the canvas"},
      {"at 1 press\n", "line 1: press needs a name"},
      {"at 1 type\n", "line 1: type needs the text to type"},
      {"at 1 focus\n", "line 1: focus takes off or on"},
      {"at 1 focus away\n", "line 1: focus takes off or on"},
      {"at 1 jump\n", "line 1: unknown step \"jump\" (key, tap, press, type or focus)"},
      {"at 2 key 1\nat 1 key 2\n", "line 2: the time goes back"},
  };
  for (const Case& c : cases) {
    const ParsedScript script = ParseInputScript(c.text);
    EXPECT_EQ(script.error, c.error) << c.text;
    // In the last row the first step is sound by itself, yet it is dropped along with the line
    // that goes back in time.
    EXPECT_TRUE(script.steps.empty()) << c.text;
  }
  EXPECT_NE(ReadInputScript("/nonexistent/script.txt").error.find("cannot read"), std::string::npos);
}

// Steps play before the first frame whose start has reached their time: keys and presses click, a tap clicks what
// lies at its canvas point, typing goes into the focused field; what finds nothing is logged.
TEST(InputScriptTest, StepsActAtTheirTimeAsAPlayersInputWould) {
  Engine::Testing::UiScene scene;
  int battles = 0, shops = 0;
  Engine::Button& battle = Engine::Testing::UiScene::MakeButton("Battle", scene.root, {100, 100, 200, 100}, &battles);
  battle.gameObject().AddComponent<Engine::KeyBinding>("B");
  Engine::Testing::UiScene::MakeButton("Shop", scene.root, {1500, 800, 200, 100}, &shops);
  Engine::RectTransform& fieldRect = Engine::Testing::UiScene::Place("Name", scene.root, {600, 500, 400, 80});
  auto& field = fieldRect.gameObject().AddComponent<Engine::InputField>();
  field.SetTextComponent(&fieldRect.gameObject().AddComponent<Engine::Text>());

  ParsedScript script = ParseInputScript(
      "at 0.5 key B\n"
      "at 0.5 press Shop\n"
      "at 1 tap 1600 850\n"
      "at 1 tap 800 540\n"     // focuses the field
      "at 1.5 type Nora\n"
      "at 1.5 key Backspace\n"
      "at 2 key Return\n"      // ends the edit
      "at 2 type late\n"
      "at 2 press Nothing\n"
      "at 2.5 focus off\n"
      "at 3 focus on\n");
  ASSERT_EQ(script.error, "");
  InputScriptPlayer player(std::move(script.steps));
  Engine::LogCapture log;
  // Frames of 0.1 s, the script played before each, until the clock reads `seconds`.
  const auto playUntil = [&](double seconds) {
    // Adding 0.1 repeatedly can end a hair below the target, and without the small allowance one
    // frame too many would run.
    while (Engine::Time::realtimeSinceStartup() < seconds - 1e-9) {
      player.BeforeFrame();
      scene.runtime.Step(0.1);
    }
  };
  // The last frame here starts at 0.4, so steps set for 0.5 wait for the next call, whose first
  // BeforeFrame finds the clock at 0.5. The later checks therefore stop 0.1 s past a step's time.
  playUntil(0.5);
  EXPECT_EQ(battles + shops, 0) << "nothing before its time";
  playUntil(0.6);
  EXPECT_EQ(battles, 1);
  EXPECT_EQ(shops, 1);
  playUntil(1.1);
  EXPECT_EQ(shops, 2) << "tapped";
  EXPECT_TRUE(field.isFocused());
  playUntil(1.6);
  EXPECT_EQ(field.text(), "Nor");
  playUntil(2.1);
  EXPECT_FALSE(field.isFocused());
  // Return and "type late" share time 2 but play in script order, so the field had lost focus
  // before the late text came.
  EXPECT_EQ(field.text(), "Nor");
  EXPECT_TRUE(log.Contains("input script line 8: no input field has focus to type into"));
  EXPECT_TRUE(log.Contains("input script line 9: no button Nothing can be pressed"));
  playUntil(2.6);
  EXPECT_FALSE(Engine::Screen::focused()) << "the window is away, as the game sees it";
  playUntil(3.1);
  EXPECT_TRUE(Engine::Screen::focused());
}

}  // namespace
}  // namespace Frontend
