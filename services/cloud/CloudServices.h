#pragma once
#include <chrono>
#include <string>

#include "services/pending/Pending.h"

namespace Services {

class CloudDatabase;

struct CloudUser {
  std::string displayName;
  std::string userId;
  std::string profileId;  // the profile the account holds where a server binds one to it; "" for none
};

// What the game asks of its cloud: anonymous sign-in, the JSON database and a way to let queued work finish.
// The game holds this interface only, so no back end (its storage, its JSON library) reaches game code.
class CloudServices {
 public:
  virtual ~CloudServices() = default;

  // Completes on the cloud's thread.
  virtual Pending<CloudUser> SignInAnonymously() = 0;
  // Gives up the signed-in account, so the next sign-in makes a new one: where a server binds one profile to an
  // account, a new profile needs a new account. Nothing where accounts hold no profile. Completes on the cloud's
  // thread, after what was started before it.
  virtual Pending<void> ForgetAccount() {
    Promise<void> nothing;
    nothing.SetResult();
    return nothing.GetPending();
  }
  // Stands in for a client library's check that its dependencies are present: completes at once with status 0,
  // available (no back end has dependencies to look for).
  Pending<int> CheckDependencies() const {
    Promise<int> check;
    check.SetResult(0);
    return check.GetPending();
  }
  // Valid while these services live.
  virtual CloudDatabase& database() = 0;
  // Blocks until every operation started so far has run. Headless runs call it before each frame, so a frame's
  // outcome never depends on how fast the machine answers.
  virtual void Settle() = 0;
  // The same for at most `most`, so a window's frame never waits long on a slow server: whether everything
  // started so far has run by then.
  virtual bool SettleFor(std::chrono::milliseconds most) = 0;
  // Whether the back end found its storage damaged in this run and started anew from what could be read, so a
  // profile missing now may have been lost with it. Known once any operation has completed.
  virtual bool ReplacedDamagedFile() const { return false; }
};

}  // namespace Services
