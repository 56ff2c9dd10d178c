#pragma once
#include <set>

#include "game/battle/Army.h"

namespace Valdrenn::Sim {

// Finds the fighters that have entered an army's lists since the last look. A fighter back from its pool has lost
// the run-time listeners of its previous life, and leaves the lists (for at least a frame) before it comes back,
// so each of its lives is found once: the place to add listeners for that life.
class NewFighters {
 public:
  template <class OnNew>
  void Look(const Gameplay::Towers::Army& army, OnNew onNew) {
    std::set<const Gameplay::Units::Unit*> inLists;
    for (const auto& place : army.Units) {
      for (Gameplay::Units::Unit* unit : place) {
        inLists.insert(unit);
        if (!_seen.contains(unit)) onNew(*unit);
      }
    }
    _seen = std::move(inLists);
  }

 private:
  std::set<const Gameplay::Units::Unit*> _seen;
};

}  // namespace Valdrenn::Sim
