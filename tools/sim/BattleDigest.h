#pragma once
#include <cstdint>

namespace Valdrenn::Sim {

// A fingerprint of the battle as it stands: every active object of the world in creation order (its name, place
// and turn, to the bit), every fighter's and tower's health, and each army's mana and mode. Builds that play a seed
// alike give the same fingerprints second by second; the first second at which two builds differ is where their
// battles part (a different draw, a rounding of their own).
std::uint64_t BattleDigest();

}  // namespace Valdrenn::Sim
