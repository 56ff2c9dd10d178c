// The JSON reader with the profile's decoding: any bytes as a stored profile node. A profile that decodes must lie
// in its ranges, hold four different deck cards and come back the same from its own JSON form.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/json/Json.h"
#include "game/profile/StoredProfile.h"
#include "game/profile/UserJson.h"

namespace {

constexpr int CATALOGUE_SIZE = 15;
constexpr std::size_t PRIZE_COUNT = 10;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Checks what a decoded profile must satisfy before the round trip is tried. The card and prize
// lists are held to a minimum size, so longer ones pass, while the deck must hold exactly four.
bool InRanges(const Valdrenn::User& user) {
  using R = Valdrenn::ProfileRanges;
  bool ok = InRange(user.level, R::MIN_PLAYER_LEVEL, R::MAX_LEVEL) && InRange(user.experience, 0, R::MAX_AMOUNT) &&
            InRange(user.gold, 0, R::MAX_AMOUNT) && InRange(user.gem, 0, R::MAX_AMOUNT) &&
            InRange(user.rating, 0, R::MAX_AMOUNT) && user.cards.size() >= CATALOGUE_SIZE &&
            user.prizes.size() >= PRIZE_COUNT && user.deck.size() == 4;
  for (const Valdrenn::User::Card& card : user.cards) {
    ok = ok && InRange(card.level, 0, R::MAX_LEVEL) && InRange(card.cardsCount, 0, R::MAX_AMOUNT);
  }
  for (auto id = user.deck.begin(); id != user.deck.end(); ++id) {
    // The search covers just the ids before this one and gives back id itself when none is equal.
    // In a deck of 3, 5, 3, 7 the third step finds the first 3, so the deck is refused.
    ok = ok && InRange(*id, 1, CATALOGUE_SIZE) && std::find(user.deck.begin(), id, *id) == id;
  }
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<Engine::Json> json = Engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  const Valdrenn::StoredProfile stored = Valdrenn::DecodeStoredProfile(*json, CATALOGUE_SIZE, PRIZE_COUNT);
  // Input from which no profile could be made is an accepted outcome; the checks below apply to
  // decoded ones.
  if (!stored.user) return 0;
  if (!InRanges(*stored.user)) std::abort();
  const std::optional<Engine::Json> again = Engine::ParseJson(Engine::ToJsonText(*stored.user));
  if (!again) std::abort();
  const Valdrenn::StoredProfile reread = Valdrenn::DecodeStoredProfile(*again, CATALOGUE_SIZE, PRIZE_COUNT);
  // The first decoding has already settled the values, so a second one that clamps or reports
  // anything shows that the two directions disagree. The users are compared through their JSON
  // text.
  if (!reread.user || !reread.clamped.empty() || !reread.problems.empty() ||
      Engine::ToJsonText(*reread.user) != Engine::ToJsonText(*stored.user)) {
    std::abort();
  }
  return 0;
}
