#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Application {
 public:
  // The application's version string, from the build.
  static const std::string& version();
  // Opens a web address (http or https only) with the operating system, without a shell. Returns false when the
  // address is refused or nothing could be started.
  static bool OpenURL(std::string_view url);
  // Replaces how addresses are opened (tests and headless runs record instead); null restores the default.
  static void SetUrlOpener(std::function<bool(std::string_view)> opener);

  // Asks the front end to end the program after the frame under way (the desktop's way out of the game).
  static void Quit() { _quitRequested = true; }
  static bool quitRequested() { return _quitRequested; }

 private:
  static inline bool _quitRequested = false;
};

}  // namespace Engine
