/*
 * Boils the running world down to one 64-bit number. BattleDigest walks the components and feeds
 * names, positions, turns, health, mana and modes into a Fold, whose result depends on the order
 * of the values as well as on the values. The Fold is made anew on each call, so one digest does
 * not carry into the next.
 */
#include "tools/sim/BattleDigest.h"

#include <bit>
#include <string>

#include "engine/core/World.h"
#include "game/battle/Army.h"
#include "game/units/fighters/DamageableObject.h"

namespace Valdrenn::Sim {

namespace {

// FNV-1a over 64 bits, fed the bytes of whole values.
class Fold {
 public:
  void Add(std::uint64_t value) {
    // Takes the low byte first by shifting, so the result does not depend on the machine's byte
    // order.
    for (int byte = 0; byte < 8; ++byte) {
      _hash = (_hash ^ ((value >> (8 * byte)) & 0xFF)) * 0x100000001B3ull;
    }
  }
  void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  void Add(const std::string& text) {
    // Goes through unsigned char so that a byte above 127 folds alike whether plain char is signed
    // or not.
    for (const char c : text) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
  }
  std::uint64_t hash() const { return _hash; }

 private:
  std::uint64_t _hash = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t BattleDigest() {
  Fold fold;
  const Engine::GameObject* last = nullptr;
  for (const Engine::Component* component : Engine::World::Current().FindObjectsOfType<Engine::Component>()) {
    const Engine::GameObject& object = component->gameObject();
    if (&object != last) {  // an object's components come one after another
      last = &object;
      const Engine::Vector3 at = object.transform().position();
      fold.Add(object.name());
      fold.Add(at.x);
      fold.Add(at.y);
      fold.Add(object.transform().rotation());
    }
    if (const auto* damageable = dynamic_cast<const Gameplay::DamageableObject*>(component)) {
      fold.Add(damageable->CurrentHealth());
    } else if (const auto* army = dynamic_cast<const Gameplay::Towers::Army*>(component)) {
      fold.Add(army->ManaCount());
      fold.Add(static_cast<int>(army->CurrentMode()));
    }
  }
  return fold.hash();
}

}  // namespace Valdrenn::Sim
