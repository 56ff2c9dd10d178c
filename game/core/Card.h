#pragma once
#include <string>

#include "engine/core/Template.h"
#include "game/core/UnitStats.h"

namespace Valdrenn {

// One kind of fighter: how it is shown, how rare it is, which unit template is copied into the battle, and its
// base statistics. Cards are content and never change at run time; what the player owns of a card lives in
// the profile.
struct Card {
  enum class Rarity : int { Bronze = 0, Silver = 1, Gold = 2 };

  // Set by the template / scene builder.
  Engine::TemplatePtr associatedTemplate;  // filled when the unit templates are built
  std::string templateName;                // the content name of that unit template
  int Id = 0;                              // from 1: catalogue element and profile entry Id - 1
  std::string name = "Name";               // display name and stem of the fighters' pool tags
  std::string description = "Description";
  std::string icon_shop;  // sprite names
  std::string icon;
  Rarity rarity = Rarity::Bronze;
  UnitStats stats;
};

}  // namespace Valdrenn
