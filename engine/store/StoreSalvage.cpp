/*
 * Recovers entries from damaged text by trying a full parse at one double quote after another. A
 * cursor class reads one piece at a time, and the entry function chains those reads, moving the
 * caller's position only when the whole entry matched. After a match the scan goes on behind the
 * entry's closing brace; after a miss it goes on at the next quote.
 */
#include "engine/store/StoreSalvage.h"

#include <optional>

namespace Engine {

namespace {

// Reads the pieces of one store entry from `pos` on; each read skips white space first and fails without
// taking anything.
class EntryReader {
 public:
  EntryReader(std::string_view text, std::size_t pos) : _text(text), _pos(pos) {}
  std::size_t pos() const { return _pos; }

  bool Take(char c) {
    SkipSpace();
    if (!At(c)) return false;
    ++_pos;
    return true;
  }

  std::optional<std::string> String() {
    SkipSpace();
    if (!At('"')) return std::nullopt;
    // A backslash takes the character after it along, so `\"` does not end the text. This can step
    // past the end of the input, which the next check treats as an unclosed text.
    std::size_t end = _pos + 1;
    while (end < _text.size() && _text[end] != '"') end += _text[end] == '\\' ? 2u : 1u;
    if (end >= _text.size()) return std::nullopt;
    // The slice keeps both quotes, so the JSON parser decodes the escapes and turns down malformed
    // ones.
    const std::optional<Json> parsed = ParseJson(_text.substr(_pos, end + 1 - _pos));
    if (!parsed || !parsed->is_string()) return std::nullopt;
    _pos = end + 1;
    return parsed->get<std::string>();
  }

  // A text or a number.
  std::optional<Json> Scalar() {
    SkipSpace();
    if (At('"')) {
      std::optional<std::string> text = String();
      if (!text) return std::nullopt;
      return Json(std::move(*text));
    }
    // A number running to the end of the input gives npos, which the minimum turns into the size.
    // The character set is loose: `1-2` is collected whole and then refused by the parser.
    const std::size_t end = std::min(_text.find_first_not_of("+-.0123456789eE", _pos), _text.size());
    const std::string_view number = _text.substr(_pos, end - _pos);
    std::optional<Json> parsed = number.empty() ? std::nullopt : ParseJson(number);
    if (!parsed || !parsed->is_number()) return std::nullopt;
    _pos = end;
    return parsed;
  }

 private:
  void SkipSpace() {
    while (_pos < _text.size() && (_text[_pos] == ' ' || _text[_pos] == '\n' || _text[_pos] == '\r' || _text[_pos] == '\t')) {
      ++_pos;
    }
  }
  bool At(char c) const { return _pos < _text.size() && _text[_pos] == c; }

  std::string_view _text;
  std::size_t _pos;
};

// The entry `"key": {"type": value}` at `pos`; on success `pos` moves past it.
std::optional<std::pair<std::string, Json>> EntryAt(std::string_view text, std::size_t& pos) {
  EntryReader reader(text, pos);
  std::optional<std::string> key = reader.String();
  if (!key || !reader.Take(':') || !reader.Take('{')) return std::nullopt;
  std::optional<std::string> type = reader.String();
  if (!type || !reader.Take(':')) return std::nullopt;
  std::optional<Json> value = reader.Scalar();
  if (!value || !reader.Take('}')) return std::nullopt;
  pos = reader.pos();
  Json typed = Json::object();
  typed[*type] = std::move(*value);
  return std::make_pair(std::move(*key), std::move(typed));
}

}  // namespace

std::vector<std::pair<std::string, Json>> SalvageStoreEntries(std::string_view text) {
  std::vector<std::pair<std::string, Json>> entries;
  std::size_t pos = text.find('"');
  // In `{"a": {"b": {"int": 1}}` the try at `"a"` fails because its inner value is an object; the
  // later try at `"b"` succeeds and gives b with `{"int": 1}`.
  while (pos != std::string_view::npos) {
    if (std::optional<std::pair<std::string, Json>> entry = EntryAt(text, pos)) {
      entries.push_back(std::move(*entry));
    } else {
      ++pos;
    }
    pos = text.find('"', pos);
  }
  return entries;
}

}  // namespace Engine
