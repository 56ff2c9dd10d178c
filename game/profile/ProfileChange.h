#pragma once
#include "services/pending/Pending.h"

namespace Valdrenn {

// One change of the player's profile, kept whole: a purchase, a chest, an upgrade, a claim, a battle's rewards.
// While one is open, every change the save system makes is made in memory at once (the screens show it at once)
// and gathered; when the outermost one closes, all of it goes to the cloud as one update, so the profile holds
// all of it or none. A change made with none open is a change of its own. When the update fails, the player is
// told and the profile is put back as stored (see CloudManager). A change left by an exception is undone in memory
// and writes nothing. Main thread only, in the menu and battle scenes.
//
//   { ProfileChange purchase; pay; credit; }   // written here, as one
class ProfileChange {
 public:
  ProfileChange();
  ~ProfileChange();
  ProfileChange(const ProfileChange&) = delete;
  ProfileChange& operator=(const ProfileChange&) = delete;

  // Completes once the cloud has taken the update this change belongs to (the outermost change's), or faults with
  // the reason it was not saved.
  const Services::Pending<void>& Saved() const { return _saved; }

 private:
  int _exceptions;
  Services::Pending<void> _saved;
};

}  // namespace Valdrenn
