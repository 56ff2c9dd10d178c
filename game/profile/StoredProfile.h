#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/profile/User.h"

namespace Valdrenn {

// The ranges of a stored profile's values. A value read from the database outside its range is clamped in the
// in-memory record (and logged); the stored node is left as it is until the player changes the value.
struct ProfileRanges {
  static constexpr int MIN_PLAYER_LEVEL = 1;  // every player level has an experience threshold from level 1 on
  static constexpr int MAX_LEVEL = 15;        // of the player and of a card (a card's 0 = not collected)
  // Gold, gems, rating, experience, a card's copies and the battles counted: 0 to a billion, which leaves room for
  // every sum the game adds to them without leaving int32. Wins lie within the battles, the best rating between the
  // rating and that bound.
  static constexpr int MAX_AMOUNT = 1'000'000'000;
  // A calendar time in seconds since 1970: up to the last second of the year 9999.
  static constexpr std::int64_t MAX_TIME = 253'402'300'799;
};

// Brings every value of `user` into its range: levels, amounts, and deck places whose card is outside the
// catalogue's ids 1 to `catalogueSize`, not owned, or already in an earlier place (each given the first owned card out
// of the deck). Gives one line per change, naming the member, the value read and the value taken.
std::vector<std::string> ClampToRanges(User& user, int catalogueSize);

// A profile node read from the database, as the game can use it.
struct StoredProfile {
  std::optional<User> user;           // nothing when the node is no profile at all
  std::vector<std::string> problems;  // members (or list elements) of the wrong type, or why it is no profile
  std::vector<std::string> clamped;   // values brought into their range (see ClampToRanges)
};

// Decodes a stored node. Missing members and members of the wrong type take a new profile's values, lists shorter
// than the game's tables (`catalogueSize` cards of the catalogue, `prizeCount` trophy-road prizes) are completed, so
// no index falls outside, and values out of range are clamped. Only a node that is not a JSON object is no profile.
StoredProfile DecodeStoredProfile(const Engine::Json& node, int catalogueSize, std::size_t prizeCount);

}  // namespace Valdrenn
