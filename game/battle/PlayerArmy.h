#pragma once
#include "game/battle/Army.h"

namespace Valdrenn::Gameplay::Towers {

// The player's side: the deck and card levels from the profile, tower, cannon and capacity by the player's
// level, and every change of mana, army size, queue and mode mirrored on the battle HUD. The HUD's card, cancel
// and mode buttons are wired to AddToSpawnQueue, RemoveFromSpawnQueue and the three mode switches.
class PlayerArmy final : public Army {
 public:
  static inline PlayerArmy* Instance = nullptr;

  // A switch to another mode plays its mode sound and shows on the HUD; a switch to the current mode does nothing.
  void ActivateAttackMode() override;
  void ActivateDefenseMode() override;
  void ActivateTowerMode() override;
  void AddMana(int mana) override;

 protected:
  void InitializeDeck() override;
  void InitializeTower() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  int GetCardLevel(const Card& card) override;
  void OnSpawnUnit(const std::vector<const Card*>& spawnQueue, const Card& card) override;
  using Army::OnSpawnUnit;
  void UnitDead(Unit* unit) override;

 private:
  void ShowMode();
};

}  // namespace Valdrenn::Gameplay::Towers
