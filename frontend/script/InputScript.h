#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/UiPointer.h"

namespace Frontend {

// One line of an input script. Its time is in seconds of the game's real (unscaled) time since start, the clock
// `--after` counts in too; the steps of one time run in the script's order.
struct ScriptStep {
  enum class Kind { Key, Tap, Press, Type, Focus };
  double at = 0;
  Kind kind = Kind::Key;
  std::string text;       // the key's name, the button's object name, the text typed, or "off" or "on"
  Engine::Vector2 point;  // a tap's canvas point
  int line = 0;          // in the script, for messages
};

struct ParsedScript {
  std::vector<ScriptStep> steps;  // by time
  std::string error;              // empty when the script is sound; else names the line
};

// Reads a script, one step a line (after a UTF-8 byte-order mark, if the text begins with one); empty lines and
// lines starting with '#' are skipped:
//   at 2.5 key 1           the key as named on it ("1", "T", "Escape", "Backspace", "Return")
//   at 3.0 tap 960 540     canvas coordinates of the 1920x1080 canvas, origin at the bottom-left corner
//   at 4.0 press Card 6    the active button of that object name, the rest of the line (the topmost of several)
//   at 5.0 type Ana Lúcia  the rest of the line, typed into the focused input field
//   at 6.0 focus off       the window loses the focus ("on": it has it back), as the game sees it
// Times are 0 or more and never go back.
ParsedScript ParseInputScript(std::string_view text);
ParsedScript ReadInputScript(const std::filesystem::path& file);

// Plays a script into the running game: call it before each frame, and it takes every step whose time has come
// as a player's input would. A step that finds nothing to act on (no such button, no focused field) is logged.
class InputScriptPlayer {
 public:
  explicit InputScriptPlayer(std::vector<ScriptStep> steps) : _steps(std::move(steps)) {}
  void BeforeFrame();

 private:
  void Take(const ScriptStep& step);
  void Tap(Engine::Vector2 canvasPoint);

  std::vector<ScriptStep> _steps;
  std::size_t _next = 0;
  Engine::UiPointer _pointer;
};

}  // namespace Frontend
