#include <emscripten.h>

#include "engine/platform/SystemOpener.h"

namespace Engine {

// A new tab, opened on the page's thread, which window.open belongs to; with "noopener" it cannot reach back into
// the game's page, and the browser tells nothing of whether it opened (or blocked it as a popup).
bool OpenWithSystem(const std::string& url) {
  MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
}

}  // namespace Engine
