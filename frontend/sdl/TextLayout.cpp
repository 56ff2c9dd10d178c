/*
 * Breaks coloured runs into lines greedily, word by word, using the caller's function to measure
 * text. Each word is appended with the spaces after it, and closing a line trims the spaces at its
 * end and fixes its width. Neighbouring text of one colour is merged into a single piece, even
 * across runs.
 */
#include "frontend/sdl/TextLayout.h"

#include <string_view>

namespace Frontend {

namespace {
// `_lines` starts with one empty line and only grows until Finish, so `back()` is valid
// throughout. Finish moves the lines out, so it ends the object's use.
class LineBreaker {
 public:
  // The measuring function is kept by reference and must outlive the breaker.
  LineBreaker(int maxWidth, const std::function<int(const std::string&)>& measure)
      : _maxWidth(maxWidth), _measure(measure) {}

  void Add(const Engine::TextRun& run) {
    std::string_view text = run.text;
    while (!text.empty()) {
      // Each newline closes the current line even if it is empty, so "a\n\nb" gives three lines.
      if (text.front() == '\n') {
        NewLine();
        text.remove_prefix(1);
        continue;
      }
      // One word and the spaces after it.
      const std::size_t wordEnd = std::min(text.find_first_of(" \n"), text.size());
      // In "ab  cd" the word ends at 2 and the next begins at 4, so four characters are taken.
      // Leading spaces give an empty word but still move the text on, so the loop ends.
      const std::size_t end = std::min(text.find_first_not_of(' ', wordEnd), text.size());
      const std::string_view word = text.substr(0, wordEnd);
      // The spaces after the word are not counted, so a word that just fits stays. A word wider
      // than the limit goes whole on a blank line and sticks out, since another break would not
      // help.
      if (!word.empty() && !LineIsBlank() && WidthWith(word, run.color) > _maxWidth) NewLine();
      Append(text.substr(0, end), run.color);
      text.remove_prefix(end);
    }
  }

  std::vector<TextLine> Finish() {
    Close();
    return std::move(_lines);
  }

 private:
  // The line's width if `more` were added after its text, trailing spaces left out.
  int WidthWith(std::string_view more, Engine::Color color) const {
    const TextLine& line = _lines.back();
    if (line.pieces.empty() || line.pieces.back().color != color) {
      return Width(line) + _measure(std::string(more));
    }
    const TextPiece& last = line.pieces.back();
    // The last piece is measured again with the new text joined on, because kerning can make that
    // differ from the sum. With a line of 100 whose last piece is 30, a joined width of 55 gives
    // 125.
    return Width(line) - last.width + _measure(last.text + std::string(more));
  }
  static int Width(const TextLine& line) {
    int width = 0;
    for (const TextPiece& piece : line.pieces) width += piece.width;
    return width;
  }
  bool LineIsBlank() const {
    for (const TextPiece& piece : _lines.back().pieces) {
      if (piece.text.find_first_not_of(' ') != std::string::npos) return false;
    }
    return true;
  }
  void Append(std::string_view text, Engine::Color color) {
    std::vector<TextPiece>& pieces = _lines.back().pieces;
    if (pieces.empty() || pieces.back().color != color) pieces.push_back({{}, color, 0});
    pieces.back().text += text;
    pieces.back().width = _measure(pieces.back().text);
  }
  void NewLine() {
    Close();
    _lines.emplace_back();
  }
  // Leaves out the spaces at the line's end and measures it.
  void Close() {
    std::vector<TextPiece>& pieces = _lines.back().pieces;
    // Trailing spaces may span several pieces: "ab " in red and "  " in blue lose the blue piece,
    // then red shrinks to "ab". A line of spaces alone ends with no pieces and width 0.
    while (!pieces.empty()) {
      TextPiece& last = pieces.back();
      const std::size_t kept = last.text.find_last_not_of(' ');
      if (kept != std::string::npos) {
        if (kept + 1 < last.text.size()) {
          last.text.resize(kept + 1);
          last.width = _measure(last.text);
        }
        break;
      }
      pieces.pop_back();
    }
    _lines.back().width = Width(_lines.back());
  }

  int _maxWidth;
  const std::function<int(const std::string&)>& _measure;
  std::vector<TextLine> _lines{TextLine{}};
};
}  // namespace

// With no runs, or only empty ones, the result is one empty line, not an empty vector.
std::vector<TextLine> LayOutText(const std::vector<Engine::TextRun>& runs, int maxWidth,
                                 const std::function<int(const std::string&)>& measure) {
  LineBreaker breaker(maxWidth, measure);
  for (const Engine::TextRun& run : runs) breaker.Add(run);
  return breaker.Finish();
}

}  // namespace Frontend
