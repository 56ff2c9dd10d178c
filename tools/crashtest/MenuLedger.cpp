/*
 * Follows the child's report and, after a kill, compares the stored profile with it. Record keeps
 * the profile last known stored and those before and after the action under way; Check reads the
 * stored one afresh and accepts either side of that action, or the known profile when none was
 * under way. What Check reads becomes the known profile for the next round.
 */
#include "tools/crashtest/MenuLedger.h"

#include <sstream>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "game/content/GameTablesLoader.h"
#include "game/profile/StoredProfile.h"
#include "game/profile/UserJson.h"
#include "services/cloud/Cloud.h"
#include "services/cloud/RemoteCloud.h"

namespace CrashTest {

namespace {

using Engine::Json;

// Compared as plain JSON: members by name, whatever their order.
nlohmann::json Plain(const Json& json) { return nlohmann::json::parse(json.dump()); }

// Gives nothing for text that is not a whole JSON object, such as a line cut short by the kill.
std::optional<Json> Parsed(const std::string& text) {
  std::optional<Json> json = Engine::ParseJson(text);
  if (!json || !json->is_object()) return std::nullopt;
  return json;
}

// The members of `stored` that are neither as in `before` nor as in `after`.
std::string Differences(const Json& stored, const Json& before, const std::optional<Json>& after) {
  std::string members;
  for (const auto& [name, value] : stored.items()) {
    const bool asBefore = before.contains(name) && Plain(before[name]) == Plain(value);
    const bool asAfter = after && after->contains(name) && Plain((*after)[name]) == Plain(value);
    // A member that matches both profiles is skipped. With gold at 100 before and 80 after, a
    // stored 80 gives "gold (after)" and a stored 50 just "gold".
    if (!asBefore || !asAfter)
      members += (members.empty() ? "" : ", ") + name + (asBefore ? " (before)" : asAfter ? " (after)" : "");
  }
  return members;
}

template <class Cloud>
std::optional<Json> ReadProfile(Cloud& cloud, const std::string& id, std::string& problem) {
  Services::Pending<Services::DataSnapshot> read = cloud.database().Root().Child("users/" + id).Get();
  read.Wait();
  if (!read.IsSucceeded()) {
    problem = "the profile cannot be read: " + (read.IsFaulted() ? read.Error() : std::string("cancelled"));
    return std::nullopt;
  }
  // Loaded on the first read and kept for later checks; decoding needs the numbers of cards and
  // prizes.
  static const Valdrenn::GameTables tables = Valdrenn::Content::LoadGameTables();
  Valdrenn::StoredProfile decoded =
      Valdrenn::DecodeStoredProfile(read.Result().Value(), static_cast<int>(tables.cards.size()), tables.prizes.size());
  if (!decoded.user) {
    problem = "the stored profile is damaged: " + read.Result().GetRawJsonValue().substr(0, 200);
    return std::nullopt;
  }
  return Engine::ToJson(*decoded.user);
}

}  // namespace

void MenuLedger::Record(const std::string& line) {
  std::istringstream words(line);
  std::string kind;
  words >> kind;
  std::string rest;
  std::getline(words >> std::ws, rest);
  if (kind == "id") {
    _profileId = rest;
    // From here until "state" the stocking up may change the profile, so Check does not count a
    // difference as a loss.
    _stocking = true;
  } else if (kind == "state") {
    _known = Parsed(rest);
    _stocking = false;
  } else if (kind == "begin") {
    // Splits at the first space only: "gold {...}" gives the action "gold" and leaves the rest,
    // spaces included, as the JSON.
    const std::size_t space = rest.find(' ');
    _action = rest.substr(0, space);
    _before = Parsed(space == std::string::npos ? "" : rest.substr(space + 1));
    // Without this, the previous action's result could pass for this one's.
    _after.reset();
  } else if (kind == "after") {
    _after = Parsed(rest);
  } else if (kind == "done") {
    _known = _after;
    _action.clear();
  }
}

std::vector<std::string> MenuLedger::Check() {
  std::vector<std::string> faults;
  if (_profileId.empty()) return faults;
  std::string problem;
  const std::optional<Json> stored = StoredProfile(problem);
  if (!stored) {
    faults.push_back(problem);
    return faults;
  }
  const nlohmann::json now = Plain(*stored);
  if (!_action.empty()) {
    Tally& tally = _tallies[_action];
    ++tally.kills;
    // When the kill came before the "after" line, only the profile from before the action is
    // accepted.
    const bool none = _before && Plain(*_before) == now;
    const bool whole = _after && Plain(*_after) == now;
    if (!none && !whole) {
      ++tally.partial;
      faults.push_back(_action + " was left by halves: " + (_before ? Differences(*stored, *_before, _after) : "?"));
    }
  } else if (_known && !_stocking && Plain(*_known) != now) {
    faults.push_back("the profile lost what was stored: " + Differences(*stored, *_known, std::nullopt));
  }
  // The next child starts from what is stored now, so a loss already reported is not reported
  // again.
  _known = stored;
  _action.clear();
  _stocking = false;
  return faults;
}

std::optional<Engine::Json> MenuLedger::StoredProfile(std::string& problem) const {
  const Engine::LogCapture quiet;
  if (_server.empty()) {
    Services::Cloud cloud(_folder / Services::Cloud::FILE_NAME, Services::SqliteConnection::Mode::ReadOnly);
    return ReadProfile(cloud, _profileId, problem);
  }
  // Uses the account file in the child's own folder, and signs in before the profile is read.
  Services::RemoteCloud cloud(_server, _folder / Services::AccountFile::FILE_NAME);
  Services::Pending<Services::CloudUser> signIn = cloud.SignInAnonymously();
  signIn.Wait();
  if (!signIn.IsSucceeded()) {
    problem = "cannot sign in to read the profile: " + signIn.Error();
    return std::nullopt;
  }
  return ReadProfile(cloud, _profileId, problem);
}

}  // namespace CrashTest
