/*
 * Turns a database node into a profile the game can index and use without further checks. Decoding
 * comes first and collects type problems, then short lists are filled up and an overlong deck is
 * cut, and only then does ClampToRanges correct the values. That order matters because the deck
 * repair looks up cards by catalogue id. Corrections are made to the decoded record and described
 * in text lines; the node itself is not changed.
 */
#include "game/profile/StoredProfile.h"

#include <algorithm>

#include "game/profile/UserJson.h"

namespace Valdrenn {

namespace {

// Needs low <= high, as std::clamp does. All three values must share one type for T to be deduced,
// hence the explicit std::int64_t{0} for the chest time.
template <class T>
void Clamp(T& value, T low, T high, const std::string& member, std::vector<std::string>& changes) {
  const T clamped = std::clamp(value, low, high);
  if (clamped == value) return;
  changes.push_back(member + " " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                    std::to_string(high) + "; taken as " + std::to_string(clamped));
  value = clamped;
}

template <class T>
void PadTo(std::vector<T>& list, std::size_t size, const T& filler) {
  if (list.size() < size) list.resize(size, filler);
}

}  // namespace

std::vector<std::string> ClampToRanges(User& user, int catalogueSize) {
  using R = ProfileRanges;
  std::vector<std::string> changes;
  Clamp(user.level, R::MIN_PLAYER_LEVEL, R::MAX_LEVEL, "level", changes);
  Clamp(user.experience, 0, R::MAX_AMOUNT, "experience", changes);
  Clamp(user.gold, 0, R::MAX_AMOUNT, "gold", changes);
  Clamp(user.gem, 0, R::MAX_AMOUNT, "gem", changes);
  Clamp(user.rating, 0, R::MAX_AMOUNT, "rating", changes);
  Clamp(user.battlesCount, 0, R::MAX_AMOUNT, "battlesCount", changes);
  // Uses the battles count already clamped above, so the upper bound cannot be negative: 10
  // battles with 12 wins become 10 wins. The best rating depends on the clamped rating in the same
  // way.
  Clamp(user.winsCount, 0, user.battlesCount, "winsCount", changes);          // no more wins than battles
  Clamp(user.bestRating, user.rating, R::MAX_AMOUNT, "bestRating", changes);  // never below the rating held
  Clamp(user.freeChestTime, std::int64_t{0}, R::MAX_TIME, "freeChestTime", changes);
  for (std::size_t i = 0; i < user.cards.size(); ++i) {
    const std::string entry = "cards[" + std::to_string(i) + "].";
    Clamp(user.cards[i].level, 0, R::MAX_LEVEL, entry + "level", changes);
    Clamp(user.cards[i].cardsCount, 0, R::MAX_AMOUNT, entry + "cardsCount", changes);
  }
  // Each deck place holds a card of the catalogue that no place before it holds, and one the player owns whenever
  // an owned card is free; another is taken in its stead: the first owned card out of the deck, or else (for a card
  // unknown or twice in the deck) the first card out of it at all.
  const auto owned = [&](int id) { return user.cards.at(static_cast<std::size_t>(id - 1)).level >= 1; };
  // Searches the whole deck as it stands, with the replacements made so far, so one card is not
  // handed out for two places.
  const auto inDeck = [&](int id) { return std::find(user.deck.begin(), user.deck.end(), id) != user.deck.end(); };
  const auto firstOutOfTheDeck = [&](bool mustBeOwned) {
    for (int candidate = 1; candidate <= catalogueSize; ++candidate) {
      if (!inDeck(candidate) && (!mustBeOwned || owned(candidate))) return candidate;
    }
    // No card has id 0, so it can stand for "none found".
    return 0;
  };
  // With cards 1 to 4 owned in a catalogue of 24, the deck {1, 1, 9, 30} becomes {1, 2, 3, 4}: the
  // second 1 is a repeat, 9 is not owned and 30 is unknown, and each takes the lowest owned id not
  // in the deck at that moment.
  for (auto place = user.deck.begin(); place != user.deck.end(); ++place) {
    const int id = *place;
    const bool known = id >= 1 && id <= catalogueSize;
    const bool twice = known && std::find(user.deck.begin(), place, id) != place;
    // `known` is tested first because owned() indexes the card list with the id and would throw
    // for one outside it.
    if (known && !twice && owned(id)) continue;
    int replacement = firstOutOfTheDeck(true);
    if (replacement == 0 && known && !twice) continue;  // no owned card is free: it stays
    // When the deck already holds the whole catalogue there is nothing left to pick, and card 1 is
    // taken even if it repeats.
    if (replacement == 0) replacement = std::max(firstOutOfTheDeck(false), 1);
    const std::string why = !known ? "is no card of the catalogue" : twice ? "is in the deck twice" : "is not owned";
    changes.push_back("deck[" + std::to_string(place - user.deck.begin()) + "] " + std::to_string(id) + " " + why +
                      "; taken as " + std::to_string(replacement));
    *place = replacement;
  }
  return changes;
}

StoredProfile DecodeStoredProfile(const Engine::Json& node, int catalogueSize, std::size_t prizeCount) {
  StoredProfile stored;
  if (!node.is_object()) {
    stored.problems.push_back("the profile is not an object");
    return stored;
  }
  Engine::JsonDecoded<User> decoded = Engine::FromJson<User>(node);
  stored.problems = std::move(decoded.problems);
  User& user = decoded.value;
  // A negative catalogue size is taken as 0, since the cast would otherwise turn it into an
  // enormous list size.
  PadTo(user.cards, static_cast<std::size_t>(std::max(catalogueSize, 0)), User::Card{});
  PadTo(user.prizes, prizeCount, false);
  const std::vector<int> newDeck = User{}.deck;
  // Each missing slot takes the new profile's card for that same slot: {7, 3} becomes {7, 3, 3,
  // 4}. The repeated 3 is then replaced by ClampToRanges.
  for (std::size_t slot = user.deck.size(); slot < newDeck.size(); ++slot) user.deck.push_back(newDeck[slot]);
  if (user.deck.size() > newDeck.size()) {
    stored.clamped.push_back("a deck of " + std::to_string(user.deck.size()) + " places; the places past " +
                             std::to_string(newDeck.size()) + " are left out");
    user.deck.resize(newDeck.size());
  }
  for (std::string& change : ClampToRanges(user, catalogueSize)) stored.clamped.push_back(std::move(change));
  stored.user = std::move(user);
  return stored;
}

}  // namespace Valdrenn
