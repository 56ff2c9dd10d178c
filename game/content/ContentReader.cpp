/*
 * Turns a JSON file into values that know their own place in it. Open parses the text into one
 * shared tree; operator[] and Elements hand out views into that tree, each holding a share of its
 * ownership and a longer path. The As methods check the kind before they convert, and a failed
 * check ends in Fail, which puts file and path in the message.
 */
#include "game/content/ContentReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Valdrenn::Content {

ContentValue ContentValue::Open(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<Engine::Json> json = Engine::ParseJson(text.str(), &error);
  if (!json) throw ContentError(file.string() + ": not valid JSON: " + error);
  // The tree moves to shared storage before the first view is made, because views keep a plain
  // pointer into it.
  auto root = std::make_shared<const Engine::Json>(std::move(*json));
  const ContentValue value(root, *root, file.string(), "");
  value.Expect(root->is_object(), "an object");
  return value;
}

void ContentValue::Fail(const std::string& problem) const {
  throw ContentError(_file + ": " + (_path.empty() ? "" : _path + ": ") + problem);
}

void ContentValue::Expect(bool holds, const char* kind) const {
  if (!holds) Fail(std::string("expected ") + kind);
}

ContentValue ContentValue::operator[](std::string_view member) const {
  Expect(_json->is_object(), "an object");
  const std::string path = _path.empty() ? std::string(member) : _path + "." + std::string(member);
  const auto found = _json->find(member);
  // The temporary value exists only to carry the missing member's path, so the error names that
  // member and not the object around it.
  if (found == _json->end()) ContentValue(_root, *_json, _file, path).Fail("missing");
  return ContentValue(_root, *found, _file, path);
}

// Gives false for a value that is not an object, where operator[] would throw.
bool ContentValue::Has(std::string_view member) const { return _json->is_object() && _json->contains(member); }

void ContentValue::OnlyMembers(std::initializer_list<std::string_view> known) const {
  Expect(_json->is_object(), "an object");
  for (const auto& [member, value] : _json->items()) {
    if (std::find(known.begin(), known.end(), member) != known.end()) continue;
    std::string names;
    for (const std::string_view name : known) names += (names.empty() ? "" : ", ") + std::string(name);
    (*this)[member].Fail("is not a member here (known: " + names + ")");
  }
}

std::vector<ContentValue> ContentValue::Elements() const {
  Expect(_json->is_array(), "a list");
  std::vector<ContentValue> elements;
  for (std::size_t i = 0; i < _json->size(); ++i) {
    // The third element of "cards" gets the path "cards[2]".
    elements.push_back(ContentValue(_root, (*_json)[i], _file, _path + "[" + std::to_string(i) + "]"));
  }
  return elements;
}

int ContentValue::AsInt() const {
  const std::optional<int> number = Engine::NumberAs<int>(*_json);
  Expect(number.has_value(), "a 32-bit integer");
  return *number;
}

float ContentValue::AsFloat() const {
  const std::optional<float> number = Engine::NumberAs<float>(*_json);
  Expect(number.has_value(), "a number within the range of a float");
  return *number;
}

std::string ContentValue::AsText() const {
  Expect(_json->is_string(), "a text");
  return _json->get<std::string>();
}

std::vector<std::string> ContentValue::AsTexts() const {
  std::vector<std::string> values;
  for (const ContentValue& element : Elements()) values.push_back(element.AsText());
  return values;
}

// The result follows the order of `names`, so callers must keep that order in step with what they
// map it to. The match is exact, including case.
int ContentValue::AsChoice(std::span<const std::string_view> names) const {
  const std::string text = AsText();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) return static_cast<int>(i);
  }
  std::string known;
  for (const std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
  Fail("\"" + text + "\" is not one of " + known);
}

}  // namespace Valdrenn::Content
