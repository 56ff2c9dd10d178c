#pragma once
#include <tuple>

#include "engine/json/Json.h"
#include "game/profile/User.h"

// The profile record's JSON form, the cloud database's format: members named and ordered as the fields. Kept
// apart from User.h so that code which only reads a profile does not compile the JSON library.
template <>
struct Engine::JsonMembers<Valdrenn::User::Card> {
  using Card = Valdrenn::User::Card;
  static constexpr auto fields =
      std::make_tuple(Engine::JsonField("level", &Card::level), Engine::JsonField("cardsCount", &Card::cardsCount));
};

template <>
struct Engine::JsonMembers<Valdrenn::User> {
  using User = Valdrenn::User;
  static constexpr auto fields = std::make_tuple(
      Engine::JsonField("name", &User::name), Engine::JsonField("level", &User::level),
      Engine::JsonField("experience", &User::experience), Engine::JsonField("gold", &User::gold),
      Engine::JsonField("gem", &User::gem), Engine::JsonField("rating", &User::rating),
      Engine::JsonField("cards", &User::cards), Engine::JsonField("deck", &User::deck),
      Engine::JsonField("prizes", &User::prizes), Engine::JsonField("isRemoveAd", &User::isRemoveAd),
      Engine::JsonField("hasPremiumPass", &User::hasPremiumPass),
      Engine::JsonField("battlesCount", &User::battlesCount), Engine::JsonField("winsCount", &User::winsCount),
      Engine::JsonField("bestRating", &User::bestRating), Engine::JsonField("freeChestTime", &User::freeChestTime));
};
