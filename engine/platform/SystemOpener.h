#pragma once
#include <string>

namespace Engine {

// Opens a web address outside the game, as the platform does: natively the desktop's own opener (xdg-open), waited
// for (SystemOpener.cpp); in the browser a new tab (SystemOpenerBrowser.cpp). False when it could not.
bool OpenWithSystem(const std::string& url);

}  // namespace Engine
