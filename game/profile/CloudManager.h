#pragma once
#include <concepts>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/ui/Text.h"
#include "game/profile/ProfileChanges.h"
#include "game/profile/SceneLoader.h"
#include "game/profile/User.h"
#include "services/cloud/CloudDatabase.h"
#include "services/cloud/CloudServices.h"
#include "services/pending/Pending.h"

namespace Valdrenn {

// Connects the game to its cloud back end. At start it signs in anonymously, probes that the database can be
// written, compares the published version with the application's, loads the player's profile (or creates one)
// and asks for the first real scene. Afterwards it holds the in-memory profile and keeps it in the cloud one change
// at a time (see ProfileChange), each change one update under the player's node within a 5000 ms watchdog that shows
// the lost-connection screen when it passes. A change the cloud refuses is undone: the player is told why and the
// profile is put back as stored. Long-lived: a second copy removes itself.
//
// Cloud handlers may run on the cloud's worker thread; they only log and set a shared flag, which the routine
// that waited for them reads on the main thread afterwards.
class CloudManager : public Engine::Behaviour {
 public:
  using User = Valdrenn::User;

  static constexpr const char* USERS_TABLE_NAME = "users";
  static constexpr const char* USER_ID_KEY = "UserId";
  static constexpr Engine::Ticks TASK_TIME_LIMIT = Engine::TICKS_PER_SECOND * 5;
  static constexpr std::size_t USER_ID_LENGTH = 12;

  static inline CloudManager* Instance = nullptr;

  // Also when a finished run drops its objects without lifecycle calls.
  ~CloudManager() override;

  // Set by the template / scene builder.
  Services::CloudServices* cloud = nullptr;  // the sign-in service and the database; outlives the running engine
  Engine::Ref<Engine::GameObject> _lostConnectionScreen;
  Engine::Ref<Engine::GameObject> _newVersionScreen;
  Engine::Ref<Engine::GameObject> _damagedProfileScreen;  // the profile cannot be read; a new one is offered
  Engine::Ref<Engine::GameObject> _notSavedScreen;        // a change was not saved and is undone
  Engine::Ref<Engine::Text> _notSavedReason;              // on that screen: why
  SceneLoader sceneLoader;

  std::optional<User> userData;  // empty until the start-up sequence loads or creates the profile

  // The profile id kept in the local store; empty when there is none.
  static std::string UserId();
  // Whether `text` has the form of a generated id (12 characters of A-Z, a-z and 0-9); a stored id of another form
  // names no profile of this game's, and a new one is made.
  static bool IsUserId(const std::string& text);

  // Waits for `operation` at most 5000 ms of real time: true when it finished first (in any way); false when
  // the limit passed first, which stops game time and shows the lost-connection screen. The operation goes on.
  Services::Pending<bool> TryDoTask(Services::AnyPending operation);

  // Writes `value` at "users" / UserId / `path` ("/" reaches deeper nodes). A fault or cancellation is logged.
  // Made for bool, int, std::int64_t (a calendar time) and std::string.
  template <class T>
  requires std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, std::int64_t> ||
      std::same_as<T, std::string>
          Services::Pending<void> SetValueInCloud(const std::string& path, T value);

  // Raised once the profile has been put back as stored after a change that was not saved, so what shows it can
  // show it again.
  Engine::Event<> onProfilePutBack;

  // The profile's changes (ProfileChange uses these): opens one or joins the open one, giving what its save will say;
  // records a value it writes at `path` below the player's node (with none open, the value is a change of its own);
  // closes it, the outermost one going to the cloud (`abandoned`: undone, nothing written).
  Services::Pending<void> BeginChange();
  void Record(std::string path, Services::DatabaseValue value);
  void EndChange(bool abandoned);

  // A routine to await: builds a fresh profile, writes it to the database, keeps its id in the local store and
  // makes it the in-memory profile.
  Engine::Routine CreateNewUser(std::string name);

  // What the lost-connection screen's Retry does: hides the screen, lets game time run again and runs the
  // start-up sequence from its beginning, in place of whatever of it still runs.
  void RestartStartUp();

  // What the damaged-profile screen's button does: forgets the stored id and runs the start-up again, which
  // starts a new profile. The old one is never overwritten; what was left of it stays in the set-aside file.
  void StartNewProfile();

 protected:
  void Awake() override;
  void Start() override;

 private:
  using SnapshotCallback = std::function<void(const Services::DataSnapshot&)>;

  Engine::Routine StartUp();
  Engine::Routine LoadReturningPlayer();
  // Sends the profile's changes, one update after another, until none waits.
  Engine::Routine SaveChanges();
  // Makes `user` the profile, as the database holds it.
  void TakeProfile(User user);
  // After an update that failed for `reason`: the profile as stored again, and the player told.
  void PutBack(const std::string& reason);
  // Gives `result` false when the time limit passes before anything else has completed it.
  Engine::Routine WatchTask(Services::Promise<bool> result);
  // Reads one location; `callback` (which may run on the cloud's thread) gets the snapshot of a successful read.
  Services::Pending<void> GetValueInCloud(const Services::DatabaseReference& location, SnapshotCallback callback);
  // The record read from `userId`'s profile node, its values mended where they are of the wrong type or out of
  // range (each logged; the stored node is left as it is). Nothing for a missing node or one that is no profile.
  static std::optional<User> DecodeUserData(const std::string& userId, const Services::DataSnapshot& node);
  // 12 different characters of A-Z, a-z and 0-9 in random order.
  static std::string GenerateUserId();

  Services::DatabaseReference UserNode(const std::string& userId) const;
  void ShowLostConnection();
  // Logs a cloud operation that faulted or was cancelled.
  static void LogInnerTaskFailure(const Services::AnyPending& operation);

  Services::CloudDatabase* _database = nullptr;  // set once signed in
  std::string _version;
  ProfileChanges _changes;
  bool _saving = false;  // SaveChanges runs
};

}  // namespace Valdrenn
