#include "game/profile/StoredProfile.h"

#include <algorithm>

#include "game/profile/UserJson.h"

namespace Valdrenn {

namespace {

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
  Clamp(user.winsCount, 0, user.battlesCount, "winsCount", changes);          // no more wins than battles
  Clamp(user.bestRating, user.rating, R::MAX_AMOUNT, "bestRating", changes);  // never below the rating held
  Clamp(user.freeChestTime, std::int64_t{0}, R::MAX_TIME, "freeChestTime", changes);
  for (std::size_t i = 0; i < user.cards.size(); ++i) {
    const std::string entry = "cards[" + std::to_string(i) + "].";
    Clamp(user.cards[i].level, 0, R::MAX_LEVEL, entry + "level", changes);
    Clamp(user.cards[i].cardsCount, 0, R::MAX_AMOUNT, entry + "cardsCount", changes);
  }
  for (std::size_t slot = 0; slot < user.deck.size(); ++slot) {
    int& id = user.deck[slot];
    if (id >= 1 && id <= catalogueSize) continue;
    int replacement = 1;
    while (replacement < catalogueSize && std::find(user.deck.begin(), user.deck.end(), replacement) != user.deck.end()) {
      ++replacement;
    }
    changes.push_back("deck[" + std::to_string(slot) + "] " + std::to_string(id) + " is no card of the catalogue; taken as " +
                      std::to_string(replacement));
    id = replacement;
  }
  return changes;
}

StoredProfile DecodeStoredProfile(const Engine::Json& node, int catalogueSize, std::size_t prizeCount) {
  Engine::JsonDecoded<User> decoded = Engine::FromJson<User>(node);
  StoredProfile stored;
  stored.problems = std::move(decoded.problems);
  if (!stored.problems.empty()) return stored;
  User& user = decoded.value;
  PadTo(user.cards, static_cast<std::size_t>(std::max(catalogueSize, 0)), User::Card{});
  PadTo(user.prizes, prizeCount, false);
  const std::vector<int> newDeck = User{}.deck;
  for (std::size_t slot = user.deck.size(); slot < newDeck.size(); ++slot) user.deck.push_back(newDeck[slot]);
  stored.clamped = ClampToRanges(user, catalogueSize);
  stored.user = std::move(user);
  return stored;
}

}  // namespace Valdrenn
