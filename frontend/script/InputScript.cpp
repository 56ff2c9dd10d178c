/*
 * Turns a text script of timed steps into player input for the running game. Parsing works line by
 * line and is all or nothing: the first bad line empties the step list and leaves an error naming
 * that line. The player then walks the sorted steps with a single forward index, asking the
 * real-time clock before each frame which ones are due. Each due step goes to the engine's keys,
 * buttons, focused field, pointer and touches, or window focus. Names are looked up only when a
 * step runs, so a misspelt button or key shows up in the log, not as a parse error.
 */
#include "frontend/script/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/render/KeyBinding.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiElements.h"

namespace Frontend {

namespace {
constexpr int SCRIPT_FINGER = 9;  // the touch a scripted tap makes, apart from the pointer's own

// The whole text must be one finite number: "2.5" passes, while "2.5s" stops short of the end and
// is refused. An empty word fails too, which is how a missing number is noticed. from_chars
// accepts "inf" and "nan", hence the isfinite test.
std::optional<double> ReadNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The next word of `rest`, which loses it and the spaces after it.
std::string_view NextWord(std::string_view& rest) {
  // With no space left, find gives npos and min turns it into the full length, so the last word
  // comes out whole and `rest` ends empty. "at 2.5 key 1" gives "at" and leaves "2.5 key 1". The
  // word is a view into the caller's text and must not outlive it.
  const std::size_t end = std::min(rest.find(' '), rest.size());
  const std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  return word;
}

// Parses one step; an error text when the line is not one.
std::string ParseStep(std::string_view line, ScriptStep& step) {
  if (NextWord(line) != "at") return "a step starts with \"at SECONDS\"";
  const auto at = ReadNumber(NextWord(line));
  if (!at || *at < 0) return "the time is seconds, 0 or more";
  step.at = *at;
  const std::string_view kind = NextWord(line);
  if (kind == "type" || kind == "press") {
    // Everything after the kind belongs to the step, inner spaces included, so "press Card 6"
    // looks for a button named "Card 6".
    if (line.empty()) return std::string(kind) + (kind == "type" ? " needs the text to type" : " needs a name");
    step.kind = kind == "type" ? ScriptStep::Kind::Type : ScriptStep::Kind::Press;
    step.text = line;
    return {};
  }
  if (kind == "key") {
    step.kind = ScriptStep::Kind::Key;
    step.text = NextWord(line);
    if (step.text.empty() || !line.empty()) return "key takes one key name";
    return {};
  }
  if (kind == "focus") {
    step.kind = ScriptStep::Kind::Focus;
    step.text = NextWord(line);
    if ((step.text != "off" && step.text != "on") || !line.empty()) return "focus takes off or on";
    return {};
  }
  if (kind == "tap") {
    // Separate statements fix the order of the two reads; each call consumes a word, so x has to
    // be taken before y.
    const auto x = ReadNumber(NextWord(line));
    const auto y = ReadNumber(NextWord(line));
    if (!x || !y || !line.empty()) return "tap takes two numbers, x and y on the canvas";
    step.kind = ScriptStep::Kind::Tap;
    step.point = {static_cast<float>(*x), static_cast<float>(*y)};
    return {};
  }
  return "unknown step \"" + std::string(kind) + "\" (key, tap, press, type or focus)";
}

// The interactable button on an active object of that name, topmost first.
Engine::Button* ButtonNamed(std::string_view name) {
  const std::vector<Engine::UiElement> elements = Engine::CollectUiElements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    Engine::GameObject& object = it->rect->gameObject();
    Engine::Button* button = object.GetComponent<Engine::Button>();
    // A button that is not interactable does not end the search; one of the same name further down
    // can still be found.
    if (button && object.name() == name && button->IsInteractable()) return button;
  }
  return nullptr;
}
}  // namespace

ParsedScript ParseInputScript(std::string_view text) {
  ParsedScript script;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // the byte-order mark some editors put first
  std::istringstream lines{std::string(text)};
  std::string line;
  // Blank and comment lines are counted too, so the number matches what a text editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    // getline splits at the newline only, so a file with Windows line endings would otherwise keep
    // a carriage return at the end of names and typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view trimmed = line;
    while (trimmed.starts_with(' ') || trimmed.starts_with('\t')) trimmed.remove_prefix(1);
    if (trimmed.empty() || trimmed.starts_with('#')) continue;
    ScriptStep step;
    step.line = number;
    if (std::string error = ParseStep(trimmed, step); !error.empty()) {
      script.error = "line " + std::to_string(number) + ": " + error;
      script.steps.clear();
      return script;
    }
    // BeforeFrame stops at the first step that is not due, so it relies on this order. Equal times
    // are allowed: 2.5 after 2.5 passes, 2.0 after 2.5 is refused.
    if (!script.steps.empty() && step.at < script.steps.back().at) {
      script.error = "line " + std::to_string(number) + ": the time goes back";
      script.steps.clear();
      return script;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

ParsedScript ReadInputScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, "cannot read the input script " + file.string()};
  std::ostringstream text;
  text << in.rdbuf();
  ParsedScript script = ParseInputScript(text.str());
  if (!script.error.empty()) script.error = file.string() + ", " + script.error;
  return script;
}

// A slow frame catches up: with steps at 1.0, 1.02 and 3.0 and the clock at 1.03, the first two
// run now, in order. The index moves on before the step is taken, so a step that fails is logged
// once and not tried again.
void InputScriptPlayer::BeforeFrame() {
  const double now = Engine::Time::realtimeSinceStartup();
  while (_next < _steps.size() && _steps[_next].at <= now) Take(_steps[_next++]);
}

void InputScriptPlayer::Take(const ScriptStep& step) {
  const std::string where = "input script line " + std::to_string(step.line) + ": ";
  switch (step.kind) {
    case ScriptStep::Kind::Key:
      if (!Engine::KeyBinding::Press(step.text)) Engine::Log::Error(where + "the key " + step.text + " does nothing");
      return;
    case ScriptStep::Kind::Press:
      if (Engine::Button* button = ButtonNamed(step.text)) {
        button->Click();
      } else {
        Engine::Log::Error(where + "no button " + step.text + " can be pressed");
      }
      return;
    case ScriptStep::Kind::Type:
      if (Engine::InputField* field = Engine::InputField::focused()) {
        field->AppendText(step.text);
      } else {
        Engine::Log::Error(where + "no input field has focus to type into");
      }
      return;
    case ScriptStep::Kind::Tap:
      Tap(step.point);
      return;
    case ScriptStep::Kind::Focus: Engine::Screen::SetFocused(step.text == "on"); return;
  }
}

// A finger down and up at the point: the UI takes it first, and the touch reaches the game's input too.
void InputScriptPlayer::Tap(Engine::Vector2 canvasPoint) {
  const std::vector<Engine::Canvas*> canvases = Engine::Canvas::DrawOrder();
  const Engine::Canvas* canvas = nullptr;
  // No break here: the last match in draw order wins, which is the screen-space canvas drawn over
  // the others.
  for (const Engine::Canvas* candidate : canvases) {
    if (candidate->renderMode == Engine::RenderMode::ScreenSpace) canvas = candidate;
  }
  const auto screen = canvas ? canvas->CanvasToScreenPoint(canvasPoint) : std::nullopt;
  if (!screen) {
    Engine::Log::Error("input script: no screen canvas to tap on");
    return;
  }
  _pointer.PointerDown(*screen);
  _pointer.PointerUp(*screen);
  Engine::Input::PressTouch(SCRIPT_FINGER, *screen);
  Engine::Input::ReleaseTouch(SCRIPT_FINGER, *screen);
}

}  // namespace Frontend
