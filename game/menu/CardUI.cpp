/*
 * Fills one card tile from the catalogue card and from what the save system holds for its id.
 * DrawCardFrame or ShowMissing stores that id, and UpdateStatus and ShowCardInfo read it, so a
 * card is drawn before its status is refreshed. Tiles can be reused: each path sets again the
 * tint, icon and marks it relies on.
 */
#include "game/menu/CardUI.h"

#include <string>

#include "game/core/MainSettings.h"
#include "game/menu/Catalogue.h"
#include "game/menu/Heroes_PopupUI.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Menu {

namespace {
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void CardUI::DrawCardFrame(const Card& card) {
  _cardId = card.Id;
  // With no frame for the rarity, the sprite set earlier stays.
  if (const std::string* frame = MainSettings::Instance->CardFrame(card.rarity)) _frameImage->sprite = *frame;
  _iconImage->sprite = card.icon;
  // Undoes ShowMissing, which turns the icon off on a tile that may later show a real card.
  _iconImage->SetEnabled(true);
  if (_nameText) _nameText->text = card.name;
}

void CardUI::ShowMissing(int cardId) {
  _cardId = cardId;
  _iconImage->SetEnabled(false);
  _frameImage->color = _iconImage->color = NOT_OWNED_TINT;
  _cardCountSlider->gameObject().SetActive(false);
  if (_nameText) _nameText->text.clear();
  SetShown(_level, false);
  SetShown(_notFound, true);
  if (_notFoundText) _notFoundText->text = MISSING_TEXT;
  SetShown(_iconLock, false);
  SetShown(_lockTrophy, false);
}

void CardUI::UpdateStatus() {
  const int level = SaveSystem::GetCardLevel(_cardId);
  if (level == 0) {
    _cardCountSlider->gameObject().SetActive(false);
    SetShown(_level, false);
    SetShown(_notFound, true);
    _iconImage->color = _frameImage->color = NOT_OWNED_TINT;
    const GameTables::Arena* opening = ArenaOpening(_cardId);
    // A rating equal to the start rating counts as open: with a start of 400, 399 shows the lock
    // and "400", while 400 shows the chest text. Locked implies that an arena was found, which
    // lets the text below read its rating.
    const bool locked = opening && SaveSystem::Rating() < opening->startRating;
    SetShown(_iconLock, locked);
    SetShown(_lockTrophy, locked);
    if (_notFoundText) _notFoundText->text = locked ? std::to_string(opening->startRating) : IN_CHESTS_TEXT;
    return;
  }
  _cardCountSlider->gameObject().SetActive(true);
  SetShown(_level, true);
  SetShown(_notFound, false);
  SetShown(_iconLock, false);
  _iconImage->color = _frameImage->color = Engine::Color::white();
  _levelText->text = "Lvl. " + std::to_string(level);

  const int count = SaveSystem::GetCardCount(_cardId);
  const int* need = CopiesToUpgrade(level);
  if (!need) {  // the top level: nothing more to collect for
    _cardCountText->text = MAX_LEVEL_TEXT;
    _cardCountFill->color = _canUpdateColor;
    _cardCountSlider->SetValue(1);
    return;
  }
  _cardCountText->text = std::to_string(count) + "/" + std::to_string(*need);
  if (count < *need) {
    _cardCountFill->color = _canNotUpdateColor;
    // The casts keep the fraction: 3 copies of 4 fill 0.75, where integer division would give 0.
    _cardCountSlider->SetValue(static_cast<float>(count) / static_cast<float>(*need));
  } else {
    _cardCountFill->color = _canUpdateColor;
    _cardCountSlider->SetValue(1);
  }
}

void CardUI::ShowCardInfo() { Heroes_PopupUI::Instance->ShowCardInfo(_cardId); }

}  // namespace Valdrenn::Menu
