/*
 * Opens fonts and renders strings to textures on demand, keeping both in maps stamped with the
 * frame of last use. Get asks Font only when a string is not cached, and EndFrame advances the
 * frame count and frees what has gone stale. The cache owns what it hands out, so callers should
 * ask again each frame instead of holding on to a pointer.
 */
#include "frontend/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/log/Log.h"

namespace Frontend {

namespace {
std::uint8_t Channel(float value) {
  // Rounds to the nearest step: 0.5 * 255 = 127.5 gives 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}
}  // namespace

std::filesystem::path TextCache::FontFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* folder = std::getenv("VALDRENN_FONT_DIR"); folder && *folder) return folder;
  return "/usr/share/fonts/truetype/dejavu";
}

TextCache::TextCache(SDL_Renderer* renderer)
    : _renderer(renderer), _regular(FontFolder() / "DejaVuSans.ttf"), _bold(FontFolder() / "DejaVuSans-Bold.ttf") {
  // Opening both weights now makes a missing font file fail at construction, not at the first
  // label.
  Font(16, false);
  Font(16, true);
}

TextCache::~TextCache() {
  // The renderer must still exist here, because destroying it frees its textures too.
  for (auto& [key, entry] : _textures) SDL_DestroyTexture(entry.texture.texture);
  for (auto& [key, open] : _fonts) TTF_CloseFont(open.font);
}

TTF_Font* TextCache::Font(int pixels, bool bold) {
  // Clamping before the lookup lets sizes 600 and 512 share one open font.
  pixels = std::clamp(pixels, 1, MAX_PIXELS);
  auto found = _fonts.find({pixels, bold});
  if (found == _fonts.end()) {
    const std::filesystem::path& file = bold ? _bold : _regular;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (!font) throw std::runtime_error("cannot open the font " + file.string() + ": " + TTF_GetError());
    found = _fonts.emplace(std::pair{pixels, bold}, OpenFont{font, _frame}).first;
  }
  found->second.lastFrame = _frame;
  return found->second.font;
}

int TextCache::Measure(const std::string& text, int pixels, bool bold) {
  int width = 0, height = 0;
  if (text.empty() || TTF_SizeUTF8(Font(pixels, bold), text.c_str(), &width, &height) != 0) return 0;
  return width;
}

int TextCache::LineHeight(int pixels, bool bold) { return TTF_FontLineSkip(Font(pixels, bold)); }

TextCache::Texture TextCache::Get(const std::string& text, int pixels, bool bold, Engine::Color color) {
  if (text.empty()) return {};
  const SDL_Color rgb{Channel(color.r), Channel(color.g), Channel(color.b), 255};
  // Packs the colour as 0xRRGGBB, so (1, 0.5, 0) becomes 0xFF8000. Alpha stays out of the key, and
  // labels that differ only in it share a texture.
  const std::uint32_t packed = static_cast<std::uint32_t>(rgb.r) << 16 | static_cast<std::uint32_t>(rgb.g) << 8 | rgb.b;
  Key key{text, std::clamp(pixels, 1, MAX_PIXELS), bold, packed};
  auto found = _textures.find(key);
  if (found == _textures.end()) {
    Texture made;
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(Font(pixels, bold), text.c_str(), rgb)) {
      made = {SDL_CreateTextureFromSurface(_renderer, surface), surface->w, surface->h};
      SDL_FreeSurface(surface);
    }
    if (!made.texture) Engine::Log::Error(std::string("cannot draw a text: ") + SDL_GetError());
    // A failed string is stored too, with a null texture, so its error is not logged again each
    // frame while it stays in use.
    found = _textures.emplace(std::move(key), Entry{made, _frame}).first;
  }
  found->second.lastFrame = _frame;
  return found->second.texture;
}

void TextCache::EndFrame() {
  ++_frame;
  std::erase_if(_textures, [this](auto& item) {
    // A string last used in frame 10 is still kept when the count reaches 130 and goes at 131.
    if (_frame - item.second.lastFrame <= KEEP_FRAMES) return false;
    SDL_DestroyTexture(item.second.texture.texture);
    return true;
  });
  // Drawing a cached string does not touch its font, so a font may close while its textures live
  // on; Font reopens it when needed.
  std::erase_if(_fonts, [this](auto& item) {
    if (_frame - item.second.lastFrame <= KEEP_FRAMES) return false;
    TTF_CloseFont(item.second.font);
    return true;
  });
}

}  // namespace Frontend
