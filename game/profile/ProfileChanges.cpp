/*
 * Moves profile writes through three stages: gathered while a change is open, waiting once the
 * outermost one closes, and sent after TakeNext. Nested Begin calls share one depth counter and
 * one promise, so only the outermost End settles or queues anything. At most one update is on its
 * way; Stored and GiveUp both need one there and free the place for the next.
 */
#include "game/profile/ProfileChanges.h"

#include <utility>

namespace Valdrenn {

void ProfileChanges::Reset(const User& stored) {
  for (std::optional<Update>* update : {&_sent, &_waiting}) {
    if (*update) Fail((*update)->saved, "the profile was read again from the cloud before this change was saved");
    update->reset();
  }
  _stored = stored;
}

Services::Pending<void> ProfileChanges::Begin(const User& current) {
  if (_depth++ == 0) {
    _beforeOpen = current;
    _gathered.clear();
    _openSaved.emplace();
  }
  return _openSaved->GetPending();
}

void ProfileChanges::Record(std::string path, Services::DatabaseValue value) {
  _gathered.push_back({std::move(path), std::move(value)});
}

void ProfileChanges::End(bool abandoned, User& current) {
  if (--_depth > 0) return;
  Services::Promise<void> saved = *_openSaved;
  _openSaved.reset();
  if (abandoned) {
    current = _beforeOpen;
    saved.SetFault("the change was left unfinished and undone");
    return;
  }
  if (_gathered.empty()) {
    saved.SetResult();
    return;
  }
  if (!_waiting) _waiting.emplace();
  for (Services::DatabaseWrite& write : _gathered) _waiting->writes.push_back(std::move(write));
  _gathered.clear();
  // Overwritten by each change that joins the waiting update: if gold goes to 30 and then to 20
  // before sending, `after` holds 20, matching the last write.
  _waiting->after = current;
  _waiting->saved.push_back(std::move(saved));
}

std::optional<std::vector<Services::DatabaseWrite>> ProfileChanges::TakeNext() {
  if (_sent || !_waiting) return std::nullopt;
  _sent = std::move(_waiting);
  // A moved-from optional still counts as filled; without this reset the next TakeNext would find
  // an emptied update to send.
  _waiting.reset();
  return _sent->writes;
}

void ProfileChanges::Stored() {
  _stored = std::move(_sent->after);
  for (const Services::Promise<void>& saved : _sent->saved) saved.SetResult();
  _sent.reset();
}

const User& ProfileChanges::GiveUp(const std::string& reason) {
  Fail(_sent->saved, reason);
  _sent.reset();
  if (_waiting) Fail(_waiting->saved, "a change before it was not saved: " + reason);
  _waiting.reset();
  return _stored;
}

void ProfileChanges::Fail(std::vector<Services::Promise<void>>& saved, const std::string& reason) {
  for (const Services::Promise<void>& each : saved) each.SetFault(reason);
}

}  // namespace Valdrenn
