#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/profile/User.h"
#include "services/cloud/CloudDatabase.h"
#include "services/pending/Pending.h"

namespace Valdrenn {

// The profile's changes (see ProfileChange) from the moment they are made in memory to the moment the cloud has
// taken them, and the profile as the database holds it. Updates go one at a time, in order: a change is made on
// top of the ones before it, so it is sent only once they are stored; the changes that close meanwhile go
// together as the next update. When an update fails, it and every change after it are given up and the profile
// to show is the stored one. No cloud in here: the profile service sends what this gives it. Main thread only.
class ProfileChanges {
 public:
  // What one update carries: the writes below the profile node, the profile they leave, and whom to tell.
  struct Update {
    std::vector<Services::DatabaseWrite> writes;
    User after;
    std::vector<Services::Promise<void>> saved;
  };

  // Starts over from `stored`, the profile as the database holds it; whatever was on its way is forgotten (its
  // savers are told it was not saved).
  void Reset(const User& stored);

  // Opens a change on `current`, or joins the open one; gives what the outermost change's save will say.
  Services::Pending<void> Begin(const User& current);
  bool IsOpen() const { return _depth > 0; }
  // A value the open change writes at `path` below the profile node.
  void Record(std::string path, Services::DatabaseValue value);
  // Closes the change. The outermost one waits to be sent, with `current` as the profile it leaves; one that made
  // no write is saved at once; an `abandoned` one (left by an exception) puts `current` back as it was at Begin
  // and writes nothing.
  void End(bool abandoned, User& current);

  // The writes of the changes waiting, as one update, when none is on its way; from then on it is on its way.
  std::optional<std::vector<Services::DatabaseWrite>> TakeNext();
  // The update on its way was stored.
  void Stored();
  // The update on its way failed for `reason`: it and every change waiting are given up. Gives the stored profile.
  const User& GiveUp(const std::string& reason);

 private:
  static void Fail(std::vector<Services::Promise<void>>& saved, const std::string& reason);

  User _stored;
  int _depth = 0;
  std::vector<Services::DatabaseWrite> _gathered;  // by the open change
  User _beforeOpen;                                // the profile when it opened
  std::optional<Services::Promise<void>> _openSaved;
  std::optional<Update> _waiting;  // closed changes not sent yet, as one
  std::optional<Update> _sent;     // the update on its way
};

}  // namespace Valdrenn
