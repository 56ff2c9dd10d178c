#pragma once

#include "game/core/Card.h"

namespace Valdrenn {

// One item drawn from a chest: the card, the copies given and whether the player did not own the card before.
// Made only by `MainSettings::GetChestItems`; the chest opening view knows it as its own `CardInChest`.
class CardInChest {
 public:
  CardInChest(const Card* drawnCard, int copies, bool newCard) : card(drawnCard), count(copies), isNew(newCard) {}

  const Card* card;
  int count;
  bool isNew;
};

}  // namespace Valdrenn
