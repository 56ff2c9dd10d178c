/*
 * Copies the saved profile into the text labels through Show, which runs when the object is
 * enabled and again from the onProfileChanged listener.
 */
#include "game/menu/ProfileUI.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/MainSettings.h"
#include "game/menu/Catalogue.h"
#include "game/menu/Menu.h"
#include "game/profile/CloudManager.h"
#include "game/profile/SaveSystem.h"

namespace Valdrenn::Menu {

void ProfileUI::Awake() {
  Menu::Instance->onProfileChanged.AddListener(
      [this] {
        // A hidden popup skips the redraw, since OnEnable draws it afresh at the next showing.
        if (gameObject().activeInHierarchy()) Show();
      },
      Guard());
}

void ProfileUI::Show() {
  nameText->text = CloudManager::Instance->userData->name;
  levelText->text = "Level " + std::to_string(SaveSystem::Level());
  ratingText->text = std::to_string(SaveSystem::Rating());
  bestRatingText->text = std::to_string(SaveSystem::BestRating());
  const int battles = SaveSystem::BattlesCount(), wins = SaveSystem::WinsCount();
  battlesText->text = std::to_string(battles);
  winsText->text = std::to_string(wins);
  // The 100.0 makes the division floating-point: 2 wins in 3 battles give 66.67, shown as "67%".
  // Zero battles take the dash, which avoids dividing by zero.
  winShareText->text =
      battles > 0 ? std::to_string(std::lround(100.0 * wins / battles)) + "%" : std::string(NO_SHARE_TEXT);
  cardsText->text = std::to_string(CardsCollected()) + " / " + std::to_string(MainSettings::Instance->cards.size());
}

}  // namespace Valdrenn::Menu
