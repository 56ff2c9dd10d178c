/*
 * Scans for '<' and keeps a stack of colours: an opening tag pushes one, a closing tag pops one,
 * and the text since the last tag is put out in the colour on top. A '<' that starts no complete
 * tag is stepped over and stays in the pending text.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace Engine {

namespace {
constexpr std::string_view OPEN_PREFIX = "<color=";
constexpr std::string_view CLOSE = "</color>";

// The colour of an opening tag at the start of `text`, and the tag's length.
std::optional<std::pair<Color, std::size_t>> OpeningTag(std::string_view text, float baseAlpha) {
  if (!text.starts_with(OPEN_PREFIX)) return std::nullopt;
  const std::size_t end = text.find('>');
  if (end == std::string_view::npos) return std::nullopt;
  const auto color = Color::FromHex(text.substr(OPEN_PREFIX.size(), end - OPEN_PREFIX.size()));
  if (!color) return std::nullopt;
  // Nested tags do not compound, as the factor is the base alpha and not that of the enclosing
  // tag: base 0.5 and tag 0.5 give 0.25 at any depth.
  return std::pair{color->WithAlpha(color->a * baseAlpha), end + 1};
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text += text;
  } else {
    runs.push_back({std::string(text), color});
  }
}
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  // The base colour stays at the bottom: a closing tag counts only while another colour lies above
  // it, so the stack is never empty when `back` is called.
  std::vector<Color> open{base};
  std::size_t plainFrom = 0;
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
    const std::string_view rest = text.substr(at);
    std::size_t tagLength = 0;
    std::optional<Color> opened;
    if (const auto tag = OpeningTag(rest, base.a)) {
      opened = tag->first;
      tagLength = tag->second;
    } else if (rest.starts_with(CLOSE) && open.size() > 1) {
      tagLength = CLOSE.size();
    } else {
      ++at;  // not a tag: the '<' is text
      continue;
    }
    // Put out before the stack changes, since this text belongs to the colour in force ahead of
    // the tag.
    Append(runs, text.substr(plainFrom, at - plainFrom), open.back());
    if (opened) {
      open.push_back(*opened);
    } else {
      open.pop_back();
    }
    at += tagLength;
    plainFrom = at;
  }
  Append(runs, text.substr(plainFrom), open.back());
  return runs;
}

}  // namespace Engine
