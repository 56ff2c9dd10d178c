#pragma once
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace Valdrenn::Content {

// Content that cannot be used; the message names the file and the member.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One value of a parsed content file, read by the kind it must have. A missing member or a value of the wrong
// kind throws a ContentError naming the file and the value's path (such as "cards[2].stats.health").
class ContentValue {
 public:
  // Reads and parses a whole file, which must hold an object.
  static ContentValue Open(const std::filesystem::path& file);

  // The member of an object; it must be there.
  ContentValue operator[](std::string_view member) const;
  bool Has(std::string_view member) const;
  // Fails naming the first member of this object that is not one of `known`: a misspelt optional member would
  // otherwise leave its default in place unnoticed.
  void OnlyMembers(std::initializer_list<std::string_view> known) const;
  // The elements of a list.
  std::vector<ContentValue> Elements() const;

  int AsInt() const;
  float AsFloat() const;
  std::string AsText() const;
  std::vector<std::string> AsTexts() const;
  // A text that is one of `names`; gives its position there.
  int AsChoice(std::span<const std::string_view> names) const;

  [[noreturn]] void Fail(const std::string& problem) const;

 private:
  ContentValue(std::shared_ptr<const Engine::Json> root, const Engine::Json& json, std::string file, std::string path)
      : _root(std::move(root)), _json(&json), _file(std::move(file)), _path(std::move(path)) {}
  void Expect(bool holds, const char* kind) const;

  std::shared_ptr<const Engine::Json> _root;  // keeps the parsed file alive for every value read from it
  const Engine::Json* _json;
  std::string _file;
  std::string _path;  // empty for the whole file
};

}  // namespace Valdrenn::Content
