/*
 * Fills the player's side of the battle from the saved profile and mirrors it on the HUD. Most
 * overrides let the base army do its work first and then read the new state back through
 * ShowOnScreen, so that the screen shows the result and not the request. Awake and OnDestroy also
 * register and clear the army as the shared Instance and as the army of side 1.
 */
#include "game/battle/PlayerArmy.h"

#include "game/app/AudioSystem.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/Tower.h"
#include "game/core/MainSettings.h"
#include "game/profile/DisplayName.h"
#include "game/profile/SaveSystem.h"
#include "game/units/fighters/Sides.h"

namespace Valdrenn::Gameplay::Towers {

void PlayerArmy::Awake() {
  Instance = this;
  Units::SetArmyOfSide(1, this);
  Army::Awake();
}

void PlayerArmy::OnDestroy() {
  // Only the registered army clears the entries; if a newer one has replaced it in Awake, that one
  // stays registered.
  if (Instance != this) return;
  Instance = nullptr;
  Units::SetArmyOfSide(1, nullptr);
}

void PlayerArmy::InitializeDeck() {
  // Clearing first keeps a repeated call from doubling the deck. The entries point into the
  // catalogue in MainSettings, so the catalogue must stay in place while the army uses them.
  myCards.clear();
  // Card ids are 1-based positions in the catalogue; an id outside it is a damaged profile and throws.
  for (int cardId : SaveSystem::GetDeck())
    myCards.push_back(&MainSettings::Instance->cards.at(static_cast<std::size_t>(cardId - 1)));
}

void PlayerArmy::InitializeTower() {
  const int level = SaveSystem::Level();
  tower->SetMaxHealth(MainSettings::ValueInLevel(MainSettings::TOWER_MAX_HEALTH, level), true);
  cannonDamage = MainSettings::ValueInLevel(MainSettings::TOWER_CANNON_DAMAGE, level);
  // Two more places per level: level 1 gives 20, level 5 gives 28.
  maxUnitCount = 2 * level + 18;
  const std::string name = DisplayName(SaveSystem::Name());
  ShowOnScreen([&](Levels::BattleScreen& hud) { hud.SetPlayerUserInfo(name, level); });
}

void PlayerArmy::Start() {
  Army::Start();
  ShowOnScreen([this](Levels::BattleScreen& hud) { hud.UpdateMana(ManaCount()); });
}

int PlayerArmy::GetCardLevel(const Card& card) { return SaveSystem::GetCardLevel(card.Id); }

void PlayerArmy::OnSpawnUnit(const std::vector<const Card*>&, const Card& card) {
  ShowOnScreen([&](Levels::BattleScreen& hud) { hud.UpdateHeroCounter(&card, QueuedCount(card)); });
}

void PlayerArmy::UnitDead(Unit*) {
  ShowOnScreen([this](Levels::BattleScreen& hud) { hud.UpdateArmyCount(CurrentUnitCount(), maxUnitCount); });
}

void PlayerArmy::ActivateAttackMode() {
  if (CurrentMode() == Mode::Attack) return;
  Army::ActivateAttackMode();
  AudioSystem::Instance->PlayEffect(attackModeSound);
  ShowMode();
}

void PlayerArmy::ActivateDefenseMode() {
  if (CurrentMode() == Mode::Defense) return;
  Army::ActivateDefenseMode();
  AudioSystem::Instance->PlayEffect(defenseModeSound);
  ShowMode();
}

void PlayerArmy::ActivateTowerMode() {
  if (CurrentMode() == Mode::Tower) return;
  Army::ActivateTowerMode();
  AudioSystem::Instance->PlayEffect(towerModeSound);
  ShowMode();
}

void PlayerArmy::AddMana(int mana) {
  Army::AddMana(mana);
  // Read after the base call, so the HUD gets the new total and not the amount added.
  ShowOnScreen([this](Levels::BattleScreen& hud) { hud.UpdateMana(ManaCount()); });
}

void PlayerArmy::ShowMode() {
  ShowOnScreen([this](Levels::BattleScreen& hud) { hud.UpdateModeImages(CurrentMode()); });
}

}  // namespace Valdrenn::Gameplay::Towers
