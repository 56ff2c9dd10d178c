/*
 * Checks colour parsing and rich text as plain functions, then labels, images, sliders, buttons
 * and input fields inside a small UI scene. The fixtures build a new scene for each test and place
 * widgets under its root, with sizes chosen so that expected rectangles can be worked out by hand.
 * Tests call the widgets' own methods instead of sending pointer or key input. Results are read
 * back from the widgets or from what listeners recorded, and many steps build on the state left by
 * the step before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiScene.h"

namespace Engine {
namespace {

using Testing::ExpectRect;
// Comparisons with NaN are false, so a clamp made of plain comparisons could let it through; the
// setters below are tested with it for that reason.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Inheriting the scene lets a test body use its members, such as root, directly.
class WidgetTest : public Testing::SceneTest<> {};

// Six digits give an alpha of 1, and a further pair sets it: 80 is 128, so 128 / 255. The refused
// texts include a sign and a space, which common number parsers would accept.
TEST(ColorTest, FromHexReadsSixOrEightDigitsAndRefusesAnythingElse) {
  EXPECT_EQ(Color::FromHex("#FF8000"), (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(Color::FromHex("#00ff0080"), (Color{0, 1, 0, 128 / 255.0f}));
  for (const char* bad : {"FF8000", "#FF800", "#FF80000", "#GG8000", "#+F8000", "#FF 000", ""}) {
    EXPECT_EQ(Color::FromHex(bad), std::nullopt) << bad;
  }
}

TEST(RichTextTest, ColourTagsSplitTheTextIntoRunsAndAnythingMalformedIsShownAsItIs) {
  const Color base{0.2f, 0.2f, 0.2f, 0.5f};
  // A tag's alpha is multiplied by the base alpha, so 80 in a tag over a base of 0.5 gives 0.5 *
  // 128 / 255, about 0.25.
  const Color red{1, 0, 0, 0.5f}, green{0, 1, 0, 0.5f}, blue{0, 0, 1, 0.5f * 128 / 255.0f};
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Closing a nested tag returns to the colour around it. Empty runs are dropped and neighbours of
  // one colour are joined, hence the single "xy". When an opening tag is refused, its closing tag
  // has nothing to close and is shown as text too.
  const Case cases[] = {
      {"plain", {{"plain", base}}},
      {"", {}},
      {"<color=#F8913F>7</color> / 15", {{"7", Color::FromHex("#F8913F")->WithAlpha(0.5f)}, {" / 15", base}}},
      {"a<color=#FF0000>r<color=#00FF00>g</color>r</color>a",
       {{"a", base}, {"r", red}, {"g", green}, {"r", red}, {"a", base}}},
      {"<color=#0000FF80>faint</color>", {{"faint", blue}}},
      {"<color=#FF0000>left open", {{"left open", red}}},
      {"<color=#FF0000></color><color=#FF0000>x</color><color=#FF0000>y</color>", {{"xy", red}}},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", base}}},
      {"</color>x", {{"</color>x", base}}},
      {"<color=#FF0000", {{"<color=#FF0000", base}}},
      {"<color=red>x", {{"<color=red>x", base}}},
      {"<b>x</b>", {{"<b>x</b>", base}}},
      {"a<<color=#FF0000>b", {{"a<", base}, {"b", red}}},
      {"1 < 2 <color=#FF0000 x> 3", {{"1 < 2 <color=#FF0000 x> 3", base}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, base), c.runs) << c.text;
}

TEST_F(WidgetTest, ALabelsRunsUseItsColourAndGroupAlphaAndIgnoreTagsWithoutRichText) {
  Text& label = Place("label", root, {0, 0, 100, 20}).gameObject().AddComponent<Text>();
  root.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  label.color = Color::black();
  label.text = "<color=#FFFFFF>hi</color>!";
  // The tag replaces the label's black but not the group's fade: both runs end at alpha 0.5.
  EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"hi", Color{1, 1, 1, 0.5f}}, {"!", Color{0, 0, 0, 0.5f}}}));
  label.richText = false;
  EXPECT_EQ(label.Runs(), (std::vector<TextRun>{{"<color=#FFFFFF>hi</color>!", Color{0, 0, 0, 0.5f}}}));
}

TEST_F(WidgetTest, FillAmountStaysWithinZeroAndOneAndShapesTheFilledPart) {
  Image& image = Place("image", root, {0, 0, 200, 100}).gameObject().AddComponent<Image>();
  struct Clamp {
    float asked, kept;
  };
  image.SetFillAmount(0.5f);
  // The order matters: NaN leaves the amount as it was, so its expected 0.3 comes from the case
  // before it.
  for (const Clamp c : {Clamp{-0.5f, 0}, Clamp{0.3f, 0.3f}, Clamp{NaN, 0.3f}, Clamp{1.7f, 1}, Clamp{0, 0}}) {
    image.SetFillAmount(c.asked);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.kept) << c.asked;
  }

  const Rect full{10, 20, 200, 100};
  image.SetFillAmount(0.25f);
  EXPECT_EQ(image.FilledRect(full), full) << "a simple image is whole";
  image.type = ImageType::Filled;
  struct Shape {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    Rect rect;
    Image::Arc arc;
  };
  // At a quarter, a 200 wide rectangle keeps 50, and filling from the right starts it at 10 + 150
  // = 160; from the top, a height of 100 keeps 25, starting at 20 + 75 = 95. Radial fills keep the
  // whole rectangle and cut an arc of 360 * 0.25 = 90 degrees, negative when clockwise. Start
  // angles run counter-clockwise, with the top at 90 and the left at 180.
  const Shape shapes[] = {
      {FillMethod::Horizontal, FillOrigin::Left, true, {10, 20, 50, 100}, {0, 360}},
      {FillMethod::Horizontal, FillOrigin::Right, true, {160, 20, 50, 100}, {0, 360}},
      {FillMethod::Vertical, FillOrigin::Bottom, true, {10, 20, 200, 25}, {0, 360}},
      {FillMethod::Vertical, FillOrigin::Top, true, {10, 95, 200, 25}, {0, 360}},
      {FillMethod::Radial360, FillOrigin::Top, true, full, {90, -90}},
      {FillMethod::Radial360, FillOrigin::Bottom, false, full, {270, 90}},
      {FillMethod::Radial360, FillOrigin::Left, true, full, {180, -90}},
  };
  for (const Shape& s : shapes) {
    image.fillMethod = s.method;
    image.fillOrigin = s.origin;
    image.fillClockwise = s.clockwise;
    ExpectRect(image.FilledRect(full), s.rect, "filled rect");
    EXPECT_FLOAT_EQ(image.FilledArc().startDegrees, s.arc.startDegrees);
    EXPECT_FLOAT_EQ(image.FilledArc().sweepDegrees, s.arc.sweepDegrees);
  }
}

TEST_F(WidgetTest, SliderKeepsItsValueInRangeReportsChangesAndStretchesItsFill) {
  Slider& slider = Place("bar", root, {0, 0, 400, 20}).gameObject().AddComponent<Slider>();
  RectTransform& fill = CreateUiObject("fill", *slider.GetComponent<RectTransform>());
  slider.SetFillRect(&fill);
  std::vector<float> reported;
  slider.onValueChanged.AddListener([&](float v) { reported.push_back(v); }, Engine::Unowned);

  slider.SetValue(0.25f);
  ExpectRect(fill.CanvasRect(), {0, 0, 100, 20}, "a quarter full");
  // Clamped to the maximum of 1 and reported as 1, not as the 2 asked for. The next two calls
  // change nothing, so they add no report.
  slider.SetValue(2);
  slider.SetValue(1);  // no change
  slider.SetValue(NaN);
  EXPECT_EQ(reported, (std::vector<float>{0.25f, 1}));
  EXPECT_FALSE(slider.SetRange(10, 0));
  EXPECT_EQ(slider.maxValue(), 1) << "a refused range changes nothing";
  ASSERT_TRUE(slider.SetRange(0, 10));
  // The value stays 1 while the range grows to 10, so the fill shrinks to a tenth of 400.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.1f);
  ExpectRect(fill.CanvasRect(), {0, 0, 40, 20}, "the fill follows the range");
  ASSERT_TRUE(slider.SetRange(4, 8));
  EXPECT_EQ(slider.value(), 4) << "the value is moved into a new range";
  EXPECT_EQ(reported.back(), 4);

  // A handle stands centred on the fill's end, at its own width.
  RectTransform& handle = CreateUiObject("handle", *slider.GetComponent<RectTransform>());
  // The width of 30 is kept, but the height of 5 gives way to the bar's 20.
  handle.sizeDelta = {30, 5};
  slider.SetHandleRect(&handle);
  ExpectRect(handle.CanvasRect(), {-15, 0, 30, 20}, "the handle at the empty end");
  // 7 lies three quarters of the way from 4 to 8, at 300 of 400; half the handle's width to the
  // left of that is 285.
  slider.SetValue(7);
  ExpectRect(handle.CanvasRect(), {285, 0, 30, 20}, "the handle follows the value");
}

TEST_F(WidgetTest, ButtonsClickOnlyWhileInteractableActiveEnabledAndUnlockedByGroups) {
  RectTransform& panel = CreateUiObject("panel", root);
  CanvasGroup& outer = panel.gameObject().AddComponent<CanvasGroup>();
  int clicks = 0;
  Button& button = MakeButton("button", panel, {0, 0, 10, 10}, &clicks);
  CanvasGroup& inner = button.gameObject().AddComponent<CanvasGroup>();
  outer.SetAlpha(0.5f);
  // An alpha of 4 is held to 1, so the outer group's 0.5 is the whole effect. With the inner group
  // at 0.5 as well, the two multiply to 0.25.
  inner.SetAlpha(4);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(button.gameObject()).alpha, 0.5f);
  inner.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(button.GetComponent<Image>()->EffectiveColor().a, 0.25f);

  struct Case {
    const char* what;
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"interactable", [&](bool on) { button.interactable = on; }},
      {"enabled", [&](bool on) { button.SetEnabled(on); }},
      {"active parent", [&](bool on) { panel.gameObject().SetActive(on); }},
      {"group interactable", [&](bool on) { outer.interactable = on; }},
  };
  // Each case turns off one condition and restores it, so a refused click has a single cause. The
  // click after the loop shows that the button works again once they are restored.
  for (const Case& c : cases) {
    c.set(false);
    button.Click();
    EXPECT_EQ(clicks, 0) << c.what;
    EXPECT_EQ(button.state(), ButtonState::Disabled) << c.what;
    c.set(true);
  }
  button.Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.state(), ButtonState::Normal);
}

// Members are initialised in the order they are declared: field must come before label and hint,
// which are created under it. Both vectors exist by the time the constructor body adds the
// listeners that fill them.
class InputFieldTest : public Testing::SceneTest<> {
 protected:
  InputField& field = Place("field", root, {0, 0, 300, 50}).gameObject().AddComponent<InputField>();
  Text& label = CreateUiObject("label", *field.GetComponent<RectTransform>()).gameObject().AddComponent<Text>();
  Text& hint = CreateUiObject("hint", *field.GetComponent<RectTransform>()).gameObject().AddComponent<Text>();
  std::vector<std::string> changes, ends;

  InputFieldTest() {
    field.SetTextComponent(&label);
    field.SetPlaceholder(&hint);
    field.onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); }, Engine::Unowned);
    field.onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); }, Engine::Unowned);
  }
};

TEST_F(InputFieldTest, TypingCountsCodePointsRefusesBrokenUtf8AndEndsOnSubmit) {
  field.characterLimit = 4;
  field.AppendText("ignored");  // not focused
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(hint.enabled());

  field.ActivateInputField();
  field.AppendText("h\xC3\xA9");  // "hé"
  // "hé" already uses two of the four code points, so both letters l fit once the newline and tab
  // are dropped.
  field.AppendText("l\nl\to");    // control characters left out, "o" beyond the limit
  EXPECT_EQ(field.text(), "h\xC3\xA9ll");
  EXPECT_EQ(label.text, "h\xC3\xA9ll");
  EXPECT_FALSE(hint.enabled());
  // In turn: a two-byte and a three-byte sequence cut short, an overlong form, a surrogate, a code
  // point above U+10FFFF and a lone continuation byte. The Backspace first makes room under the
  // limit, so a refusal can't be put down to the field being full.
  for (const char* broken : {"\xC3", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80"}) {
    field.Backspace();
    field.AppendText(broken);
    EXPECT_EQ(field.text(), "h\xC3\xA9l") << "refused whole";
    field.AppendText("l");
  }
  field.Backspace();
  field.Backspace();
  field.Backspace();
  EXPECT_EQ(field.text(), "h") << "backspace removes whole code points";
  EXPECT_FALSE(field.SetText("\xFF"));
  // Too long is not an error, unlike broken UTF-8: the call succeeds and keeps the first four code
  // points, the emoji and "abc".
  EXPECT_TRUE(
      field.SetText("\xF0\x9F\x98\x80"
                    "abcdef"));  // an emoji counts as one
  EXPECT_EQ(field.text(),
            "\xF0\x9F\x98\x80"
            "abc");
  field.Submit();
  EXPECT_FALSE(field.isFocused());
  // Submit has taken the focus away, so this text is dropped; the last reported change is still
  // the one from SetText.
  field.AppendText("x");
  EXPECT_EQ(ends, (std::vector<std::string>{"\xF0\x9F\x98\x80"
                                            "abc"}));
  EXPECT_EQ(changes.front(), "h\xC3\xA9");
  EXPECT_EQ(changes.back(),
            "\xF0\x9F\x98\x80"
            "abc");
}

TEST_F(InputFieldTest, OneFieldIsFocusedAtATimeAndDisablingEndsTheEdit) {
  InputField& other = Place("other", root, {0, 100, 300, 50}).gameObject().AddComponent<InputField>();
  field.ActivateInputField();
  field.AppendText("a");
  // Focusing another field ends the first one's edit, which reports its text just as Submit does.
  other.ActivateInputField();
  EXPECT_EQ(InputField::focused(), &other);
  EXPECT_EQ(ends, (std::vector<std::string>{"a"}));
  other.gameObject().SetActive(false);
  EXPECT_EQ(InputField::focused(), nullptr);
  field.interactable = false;
  field.ActivateInputField();
  EXPECT_EQ(InputField::focused(), nullptr) << "a non-interactable field takes no focus";
}

}  // namespace
}  // namespace Engine
