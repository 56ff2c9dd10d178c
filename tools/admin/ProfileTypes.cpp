/*
 * Decides whether a JSON value may be written at a path without changing the types the game keeps
 * in a profile. ProfileTypeError follows the path down from the profile to find the kind expected
 * at its end, and Mismatch then compares the value with that kind, going down into records and
 * lists. Both take each step through ChildKind, so a single field and a whole profile are judged
 * by the same rules. Nothing is read from the database: the answer depends on the path and the
 * value alone.
 */
#include "tools/admin/ProfileTypes.h"

#include <cstdint>
#include <vector>

#include "services/cloud/TreePath.h"

namespace Admin {

namespace {

using Engine::Json;

// Profile and Card are records with named members; Cards, Deck and Prizes are lists. Free accepts
// any value, and so does everything below it. A new kind needs its text in Described, its children
// in ChildKind and its test in Mismatch, where a kind without a case of its own is treated as a
// list.
enum class Kind { Profile, Text, Int32, Integer, Bool, Cards, Card, Deck, Prizes, Free };

const char* Described(Kind kind) {
  switch (kind) {
    case Kind::Profile: return "a profile object";
    case Kind::Text: return "a text";
    case Kind::Int32: return "a 32-bit integer";
    case Kind::Integer: return "an integer";
    case Kind::Bool: return "true or false";
    case Kind::Cards: return "a list of cards";
    case Kind::Card: return "a card object";
    case Kind::Deck: return "a list of card ids";
    case Kind::Prizes: return "a list of true or false";
    case Kind::Free: return "anything";
  }
  return "";
}

// Accepts plain decimal without leading zeros, so each element has just one spelling: "0" and "12"
// pass, while "", "01" and "-1" do not. There is no upper limit.
bool IsIndex(std::string_view key) {
  return !key.empty() && key.find_first_not_of("0123456789") == std::string_view::npos && (key == "0" || key[0] != '0');
}

// What the game keeps at `key` below a value of `parent`'s kind; nothing when no value of that kind can be there.
std::optional<Kind> ChildKind(Kind parent, std::string_view key) {
  switch (parent) {
    case Kind::Profile:
      if (key == "name") return Kind::Text;
      if (key == "level" || key == "experience" || key == "gold" || key == "gem" || key == "rating" ||
          key == "battlesCount" || key == "winsCount" || key == "bestRating") {
        return Kind::Int32;
      }
      if (key == "registrationTime" || key == "freeChestTime") return Kind::Integer;
      if (key == "isRemoveAd" || key == "hasPremiumPass") return Kind::Bool;
      if (key == "cards") return Kind::Cards;
      if (key == "deck") return Kind::Deck;
      if (key == "prizes") return Kind::Prizes;
      // A name the game does not use is allowed with any value. Records thus give a kind for every
      // key, which Mismatch relies on when it dereferences the result.
      return Kind::Free;
    case Kind::Card:
      if (key == "level" || key == "cardsCount") return Kind::Int32;
      return Kind::Free;
    case Kind::Cards: return IsIndex(key) ? std::optional(Kind::Card) : std::nullopt;
    case Kind::Deck: return IsIndex(key) ? std::optional(Kind::Int32) : std::nullopt;
    case Kind::Prizes: return IsIndex(key) ? std::optional(Kind::Bool) : std::nullopt;
    case Kind::Free: return Kind::Free;
    default: return std::nullopt;  // below a scalar
  }
}

// Where in `value` it is not of `kind`, or nothing.
std::optional<std::string> Mismatch(Kind kind, const Json& value, const std::string& where) {
  // Null passes at every depth, since it stands for a value that is removed, so a record or list
  // may contain it in place of any member.
  if (value.is_null() || kind == Kind::Free) return std::nullopt;
  // A lambda, so that the text is built only when there is something to report; the value is cut
  // to 60 bytes to keep the message short.
  const auto wrong = [&] { return where + " would hold " + value.dump().substr(0, 60) + ", not " + Described(kind); };
  switch (kind) {
    case Kind::Text: return value.is_string() ? std::nullopt : std::optional(wrong());
    case Kind::Int32: return Engine::NumberAs<std::int32_t>(value) ? std::nullopt : std::optional(wrong());
    case Kind::Integer: return Engine::NumberAs<std::int64_t>(value) ? std::nullopt : std::optional(wrong());
    case Kind::Bool: return value.is_boolean() ? std::nullopt : std::optional(wrong());
    case Kind::Profile:
    case Kind::Card:
      if (!value.is_object()) return wrong();
      for (const auto& [key, member] : value.items()) {
        if (auto found = Mismatch(*ChildKind(kind, key), member, where + "/" + key)) return found;
      }
      return std::nullopt;
    default:  // the lists
      if (!value.is_array()) return wrong();
      for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string index = std::to_string(i);
        // The index is made by to_string, which yields the form IsIndex accepts, so a list kind
        // has a child for it and the dereference holds. The first mismatch ends the search, with
        // its full place in the message, such as users/abc/cards/0/level.
        if (auto found = Mismatch(*ChildKind(kind, index), value[i], where + "/" + index)) return found;
      }
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> ProfileTypeError(std::string_view path, const Json& value) {
  const std::vector<std::string_view> segments = Services::SplitPath(path);
  // The root and "users" name no single profile, so no type is checked for them here;
  // RunCloudCommand asks for --force there on other grounds.
  if (segments.size() < 2 || segments[0] != "users") return std::nullopt;
  Kind kind = Kind::Profile;
  std::string where = std::string(segments[0]) + "/" + std::string(segments[1]);
  // For users/abc/cards/3/level the kind goes from Profile to Cards, Card and Int32, so the value
  // must be a 32-bit integer.
  for (std::size_t i = 2; i < segments.size(); ++i) {
    const std::optional<Kind> child = ChildKind(kind, segments[i]);
    // The path goes through something that cannot have this child. For users/abc/gold/x the walk
    // stops at gold, and the message names users/abc/gold because the place is extended only after
    // a step succeeds.
    if (!child)
      return where + " would hold " + Described(kind) + " no longer: " + std::string(segments[i]) + " cannot be in it";
    kind = *child;
    where += "/" + std::string(segments[i]);
  }
  return Mismatch(kind, value, where);
}

}  // namespace Admin
