#include "game/menu/CardUI.h"

#include <string>

#include "game/core/MainSettings.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Menu {

void CardUI::DrawCardFrame(const Card& card) {
  _cardId = card.Id;
  const MainSettings& tables = *MainSettings::Instance;
  switch (card.rarity) {
    case Card::Rarity::Gold: _frameImage->sprite = tables.goldCard; break;
    case Card::Rarity::Silver: _frameImage->sprite = tables.silverCard; break;
    case Card::Rarity::Bronze: _frameImage->sprite = tables.bronzeCard; break;
  }
  _iconImage->sprite = card.icon;
}

void CardUI::UpdateStatus() {
  const int level = SaveSystem::GetCardLevel(_cardId);
  _levelText->text = level == 0 ? "" : "Lvl. " + std::to_string(level);
}

}  // namespace Valdrenn::Menu
