#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/ui/Color.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Frontend {

// The DejaVu fonts by pixel size and weight, and the textures of the strings drawn with them. A string or a font
// size used in a frame is kept while it goes on being used; one unused for KEEP_FRAMES frames is let go, so text
// that changes every frame (a clock) or grows with an animation does not pile up (each open font holds a file).
// Each texture is made in its colour, opaque; a label's alpha fades it as it is drawn, so a fading label makes no
// new textures.
class TextCache {
 public:
  static constexpr int KEEP_FRAMES = 120;
  static constexpr int MAX_PIXELS = 512;  // larger sizes are drawn at this one

  // The fonts come from $VALDRENN_FONT_DIR, else the system's DejaVu folder. Needs SDL_ttf started. Throws
  // std::runtime_error naming the file when a font cannot be opened.
  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  static std::filesystem::path FontFolder();

  TTF_Font* Font(int pixels, bool bold);
  // Width of the text in pixels.
  int Measure(const std::string& text, int pixels, bool bold);
  // From one line's top to the next one's.
  int LineHeight(int pixels, bool bold);

  struct Texture {
    SDL_Texture* texture = nullptr;  // null for an empty string or a string that cannot be drawn
    int width = 0, height = 0;
  };
  Texture Get(const std::string& text, int pixels, bool bold, Engine::Color color);

  // Ages the strings; those left undrawn too long go.
  void EndFrame();
  std::size_t size() const { return _textures.size(); }
  std::size_t fontCount() const { return _fonts.size(); }

 private:
  struct Entry {
    Texture texture;
    int lastFrame = 0;
  };
  struct OpenFont {
    TTF_Font* font = nullptr;
    int lastFrame = 0;
  };
  using Key = std::tuple<std::string, int, bool, std::uint32_t>;

  SDL_Renderer* _renderer;
  std::filesystem::path _regular, _bold;
  std::map<std::pair<int, bool>, OpenFont> _fonts;
  std::map<Key, Entry> _textures;
  int _frame = 0;
};

}  // namespace Frontend
