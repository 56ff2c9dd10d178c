#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Card.h"
#include "game/look/Palette.h"

namespace Valdrenn::Menu {

// One card tile: the card's picture in the frame of its rarity with its name under it, and what the player owns of
// it (level badge and copies towards the next upgrade, or greyed when not owned: a padlock and the rating that opens
// it while its arena is closed, otherwise a word that chests give it). Used by the menu's deck view, the collection
// and the chest opening.
class CardUI : public Engine::Component {
 public:
  // Set by the template / scene builder.
  Engine::Ref<Engine::Image> _iconImage;
  Engine::Ref<Engine::Image> _frameImage;
  Engine::Ref<Engine::Slider> _cardCountSlider;
  Engine::Ref<Engine::Image> _cardCountFill;
  Engine::Ref<Engine::GameObject> _level;
  Engine::Ref<Engine::GameObject> _notFound;
  Engine::Ref<Engine::Text> _levelText;
  Engine::Ref<Engine::Text> _cardCountText;
  Engine::Ref<Engine::GameObject> _iconLock;
  Engine::Ref<Engine::Text> _nameText;
  Engine::Ref<Engine::Text> _notFoundText;      // on the not-owned mark: why it is not owned yet
  Engine::Ref<Engine::GameObject> _lockTrophy;  // on the not-owned mark, beside the rating that opens the card

  static constexpr Engine::Color _canUpdateColor = Palette::COPIES_ENOUGH;
  static constexpr Engine::Color _canNotUpdateColor = Palette::COPIES_SHORT;
  static constexpr Engine::Color NOT_OWNED_TINT = Palette::NOT_OWNED;
  static constexpr const char* MAX_LEVEL_TEXT = "MAX";
  static constexpr const char* IN_CHESTS_TEXT = "In chests";  // not owned, its arena open
  static constexpr const char* MISSING_TEXT = "Not found";    // an id outside the catalogue

  int CardId() const { return _cardId; }

  // Shows `card`: its id, the frame of its rarity and its picture.
  void DrawCardFrame(const Card& card);
  // Redraws what the player owns of the card shown: not owned (grey, the lock while its arena is closed) or owned
  // (level, copies; a card at the top level shows MAX_LEVEL_TEXT and a full bar).
  void UpdateStatus();
  // A card id that names no card of the catalogue: the tile shows an empty grey frame marked not found.
  void ShowMissing(int cardId);

  // Both open this tile's card in the collection's info panel.
  void ShowCardInfo();
  void ShowInfo() { ShowCardInfo(); }

 private:
  int _cardId = 0;
};

}  // namespace Valdrenn::Menu
