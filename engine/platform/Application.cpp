/*
 * Checks that an address is a web address, then hands it to the replacement opener if one is set,
 * otherwise to the system's.
 */
#include "engine/platform/Application.h"

#include <cstdio>
#include <string>

#include "engine/platform/SystemOpener.h"

namespace Engine {

namespace {
std::function<bool(std::string_view)> opener;

bool IsWebAddress(std::string_view url) {
  if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
  for (char c : url) {
    // The cast keeps UTF-8 bytes, negative where char is signed, from counting as control
    // characters; spaces, tabs and line breaks are refused.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  return true;
}
}  // namespace

const std::string& Application::version() {
  static const std::string value = VALDRENN_VERSION;
  return value;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    std::fprintf(stderr, "error: refused to open a non-web address\n");
    return false;
  }
  return opener ? opener(url) : OpenWithSystem(std::string(url));
}

void Application::SetUrlOpener(std::function<bool(std::string_view)> replacement) { opener = std::move(replacement); }

}  // namespace Engine
