#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Card.h"

namespace Valdrenn::Menu {

// One card tile: the card's picture in the frame of its rarity, and the level the player holds it at.
class CardUI : public Engine::Component {
 public:
  // Set by the template / scene builder.
  Engine::Image* _iconImage = nullptr;
  Engine::Image* _frameImage = nullptr;
  Engine::Text* _levelText = nullptr;

  int CardId() const { return _cardId; }

  // Shows `card`: its id, the frame of its rarity and its picture.
  void DrawCardFrame(const Card& card);
  // Redraws what the player owns of the card shown.
  void UpdateStatus();

 private:
  int _cardId = 0;
};

}  // namespace Valdrenn::Menu
