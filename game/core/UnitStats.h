#pragma once

namespace Valdrenn {

// A card's base statistics at card level 1, copied by value wherever it is passed. Health and damage grow with
// the card's level through `MainSettings::ValueInLevel`; the other values do not.
struct UnitStats {
  enum class SpeedType : int { VerySlow = 0, Slow = 1, Normal = 2, Fast = 3, VeryFast = 4 };
  enum class Type : int { Range = 0, Spam = 1, Tank = 2, Splash = 3, Assassin = 4, Rusher = 5, Guardian = 6, Priority = 7 };

  // Set by the template / scene builder.
  int health = 0;
  int damage = 0;
  float hitSpeed = 0;  // seconds between two blows
  SpeedType _speedType = SpeedType::VerySlow;
  int manaCost = 0;
  float spawnCooldown = 0;  // seconds on the army's spawn timer since its previous spawn
  int sizeInArmy = 0;       // places of the army's capacity one fighter fills
  float powerCoefficient = 0;  // 0 to 1: how strong the fighter is for its type
  Type type = Type::Range;

  // Walking speed in world units per second; 0 for a speed class outside the known ones.
  float GetSpeed() const;
  float damagePerSecond() const { return static_cast<float>(damage) / hitSpeed; }
};

}  // namespace Valdrenn
