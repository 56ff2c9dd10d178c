#include "game/profile/CloudManager.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemEntropy.h"
#include "engine/random/Random.h"
#include "engine/store/LocalStore.h"
#include "engine/time/Time.h"
#include "game/core/MainSettings.h"
#include "game/profile/SaveSystem.h"
#include "game/profile/StoredProfile.h"
#include "game/profile/UserJson.h"
#include "services/cloud/CloudDatabase.h"

namespace Valdrenn {

namespace {

// Makes the operation that a handler of `done` completes fail as `done` did, with its reason.
void PassOnFailure(const Services::AnyPending& done) {
  if (done.IsLastingFault()) throw Services::LastingFault(done.Error());
  if (done.IsFaulted()) throw std::runtime_error(done.Error());
  if (done.IsCanceled()) throw std::runtime_error("the cloud cancelled it");
}

}  // namespace

std::string CloudManager::UserId() { return Engine::LocalStore::GetString(USER_ID_KEY); }

void CloudManager::Awake() {
  _version = Engine::Application::version();
  if (Instance && Instance != this) {
    Engine::Destroy(*this);
    return;
  }
  Instance = this;
  Engine::DontDestroyOnLoad(gameObject());
}

void CloudManager::Start() { StartCoroutine(StartUp()); }

CloudManager::~CloudManager() {
  if (Instance == this) Instance = nullptr;
}

Engine::Routine CloudManager::StartUp() {
  // 1-2. Anonymous sign-in; the handler may run on the cloud's thread.
  auto hasAuthorization = std::make_shared<bool>(false);
  auto accountProfile = std::make_shared<std::string>();  // the profile a server keeps bound to the account
  const Services::Pending<void> signIn = cloud->SignInAnonymously().ContinueWith(
      [hasAuthorization, accountProfile](const Services::Pending<Services::CloudUser>& result) {
        if (result.IsCanceled()) {
          Engine::Log::Error("Anonymous sign-in was cancelled.");
        } else if (result.IsFaulted()) {
          Engine::Log::Error("Anonymous sign-in met an error: " + result.Error());
        } else {
          const Services::CloudUser& user = result.Result();
          Engine::Log::Info("User signed in successfully: " + user.displayName + " (" + user.userId + ")");
          *accountProfile = user.profileId;
          *hasAuthorization = true;
        }
      });
  co_await signIn;
  if (!*hasAuthorization) {
    Engine::Log::Error("AUTH FAILED");
    ShowLostConnection();
    co_return;
  }

  // 3-4. The client library's dependency check (its status is not examined), then the database root.
  const Services::Pending<int> dependencies = cloud->CheckDependencies();
  co_await dependencies;
  _database = &cloud->database();

  // 5. Connection probe.
  const std::string digit = std::to_string(Engine::Random::Range(0, 10));
  const Services::Pending<bool> probe =
      TryDoTask(_database->Root().Child("check_connection").Child(digit).SetBool(true));
  co_await probe;
  if (!probe.Result()) co_return;

  // 6. Version check: plain text comparison with the published version; no value counts as current. A read that
  // outlives the watchdog may still set the flag from the cloud's thread while it is read here.
  auto isLastVersion = std::make_shared<std::atomic<bool>>(true);
  const Services::Pending<bool> versionRead = TryDoTask(GetValueInCloud(
      _database->Root().Child("version"), [isLastVersion, version = _version](const Services::DataSnapshot& snapshot) {
        if (snapshot.Exists() && snapshot.ValueAsText() != version) *isLastVersion = false;
      }));
  co_await versionRead;
  if (!*isLastVersion) {
    _newVersionScreen->SetActive(true);
    co_return;
  }

  if (!IsUserId(UserId()) && IsUserId(*accountProfile)) {
    // The local store lost its profile id, but the server keeps the account's profile: that one is the player's
    // (a new one could never be written, the account holding one already).
    Engine::Log::Error("The local store names no profile; the account's own profile \"" + *accountProfile +
                       "\" is taken up.");
    Engine::LocalStore::SetString(USER_ID_KEY, *accountProfile);
  }
  if (Engine::LocalStore::HasKey(USER_ID_KEY) && !IsUserId(UserId())) {
    Engine::Log::Error("The local store's profile id " + Engine::Json(UserId()).dump() +
                       " is no profile id; a new profile is made and whatever the old id named is left as it is.");
  }
  if (Engine::LocalStore::HasKey(USER_ID_KEY) && IsUserId(UserId())) {
    Engine::Routine returning = LoadReturningPlayer();
    co_await std::move(returning);
  } else {
    // 8. A new player starts over: fresh local settings, a fresh profile and the first tutorial battle.
    Engine::LocalStore::DeleteAll();
    Engine::Routine created = CreateNewUser("Guest");
    co_await std::move(created);
    sceneLoader.LoadLevelScene();
  }
}

Engine::Routine CloudManager::LoadReturningPlayer() {
  // 7.1-7.2 The profile of the stored id; without it the game cannot go on. A read that outlives the watchdog is
  // not waited for: the sequence ends with the lost-connection screen.
  const std::string userId = UserId();
  const Services::Pending<Services::DataSnapshot> profileRead = UserNode(userId).Get();
  const Services::Pending<bool> read = TryDoTask(profileRead);
  co_await read;
  if (!read.Result()) co_return;  // timed out: the lost-connection screen is up
  if (!profileRead.IsSucceeded()) LogInnerTaskFailure(profileRead);
  if (!profileRead.IsSucceeded() && !profileRead.IsLastingFault()) {
    ShowLostConnection();  // worth a retry: the cloud may answer then
    co_return;
  }
  std::optional<User> user = profileRead.IsSucceeded() ? DecodeUserData(userId, profileRead.Result()) : std::nullopt;
  if (!user) {
    // Refused, missing or no profile at all: retrying cannot mend that, so the player is told and offered a new
    // profile instead of a screen that cannot be left. The old one is left as it is.
    if (cloud->ReplacedDamagedFile()) {
      Engine::Log::Error("The profile \"" + userId + "\" was lost with the damaged cloud database.");
    }
    Engine::Time::SetTimeScale(0);
    _damagedProfileScreen->SetActive(true);
    co_return;
  }
  // 7.4-7.5 Take the profile, and go where the tutorial stage says. Its battle counters are the player's record,
  // read with it and kept: they are not set back to 0.
  TakeProfile(std::move(*user));
  switch (SaveSystem::tutorialStage()) {
    case SaveSystem::TutorialStage::AttackTutorial:
    case SaveSystem::TutorialStage::DefenseTutorial: sceneLoader.LoadLevelScene(); break;
    default: sceneLoader.LoadMenuScene(); break;
  }
}

template <class T>
requires std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, std::int64_t> || std::same_as<T, std::string>
    Services::Pending<void> CloudManager::SetValueInCloud(const std::string& path, T value) {
  const Services::DatabaseReference location = UserNode(UserId()).Child(path);
  const auto write = [&] {
    if constexpr (std::same_as<T, bool>) {
      return location.SetBool(value);
    } else if constexpr (std::same_as<T, int>) {
      return location.SetInt(value);
    } else if constexpr (std::same_as<T, std::int64_t>) {
      return location.SetRawJson(std::to_string(value));  // the tree keeps 64-bit numbers; SetInt takes 32 bits
    } else {
      return location.SetString(std::move(value));
    }
  }();
  return write.ContinueWith([](const Services::Pending<void>& done) {
    LogInnerTaskFailure(done);
    PassOnFailure(done);
  });
}

template Services::Pending<void> CloudManager::SetValueInCloud(const std::string&, bool);
template Services::Pending<void> CloudManager::SetValueInCloud(const std::string&, int);
template Services::Pending<void> CloudManager::SetValueInCloud(const std::string&, std::int64_t);
template Services::Pending<void> CloudManager::SetValueInCloud(const std::string&, std::string);

Services::Pending<bool> CloudManager::TryDoTask(Services::AnyPending operation) {
  // Whichever comes first gives the result: the operation's completion, on the thread that completes it, so a
  // routine waiting for the result goes on as soon as the operation is done; or the watchdog on the main thread.
  Services::Promise<bool> result;
  operation.OnCompleted([result] {
    if (result.SetResult(true)) Engine::Log::Info("TASK COMPLETE");
  });
  StartCoroutine(WatchTask(result));
  return result.GetPending();
}

Engine::Routine CloudManager::WatchTask(Services::Promise<bool> result) {
  const Engine::Ticks deadline = Engine::Time::realTicks() + TASK_TIME_LIMIT;
  const Services::Pending<bool> finished = result.GetPending();
  auto finishedOrLate =
      Engine::WaitUntil([&] { return finished.IsCompleted() || Engine::Time::realTicks() >= deadline; });
  co_await finishedOrLate;
  if (result.SetResult(false)) {
    Engine::Log::Error("TIMED OUT");
    ShowLostConnection();
  }
}

Services::Pending<void> CloudManager::GetValueInCloud(const Services::DatabaseReference& location,
                                                       SnapshotCallback callback) {
  return location.Get().ContinueWith(
      [callback = std::move(callback)](const Services::Pending<Services::DataSnapshot>& read) {
        if (!read.IsSucceeded()) {
          LogInnerTaskFailure(read);
          PassOnFailure(read);
        } else if (callback) {
          callback(read.Result());
        }
      });
}

std::optional<User> CloudManager::DecodeUserData(const std::string& userId, const Services::DataSnapshot& node) {
  if (!node.Exists()) {
    Engine::Log::Error("The profile \"" + userId + "\" is not in the database.");
    return std::nullopt;
  }
  const MainSettings& tables = *MainSettings::Instance;
  StoredProfile stored = DecodeStoredProfile(node.Value(), static_cast<int>(tables.cards.size()), tables.prizes.size());
  for (const std::string& problem : stored.problems) {
    Engine::Log::Error("The profile \"" + userId + "\" holds " + problem +
                       (stored.user ? "; a new profile's value is taken (the stored value is left as it is)." : "."));
  }
  for (const std::string& change : stored.clamped) {
    Engine::Log::Error("The profile \"" + userId + "\" holds " + change + " (the stored value is left as it is).");
  }
  return std::move(stored.user);
}

// The id is kept in the local store only once the record and its registration time are in the database (one
// update), so a run stopped at any point leaves either no id (the next start creates a profile again) or an id whose
// profile exists: never an id without a profile.
Engine::Routine CloudManager::CreateNewUser(std::string name) {
  User user;  // a new profile's values
  user.name = std::move(name);
  user.prizes.assign(MainSettings::Instance->prizes.size(), false);
  const std::string id = GenerateUserId();
  const Services::DatabaseReference node = UserNode(id);
  const Services::Pending<void> record =
      _database->Root().Update({{node.Path(), Services::RawJson{Engine::ToJsonText(user)}},
                                {node.Child("registrationTime").Path(), Services::ServerTimestamp{}}});
  co_await record;
  LogInnerTaskFailure(record);
  if (record.IsSucceeded()) {
    Engine::LocalStore::SetString(USER_ID_KEY, id);
  } else {
    Engine::Log::Error("The new profile \"" + id + "\" was not written; the next start creates one again.");
  }
  TakeProfile(std::move(user));
}

void CloudManager::TakeProfile(User user) {
  _changes.Reset(user);
  userData = std::move(user);
}

Services::Pending<void> CloudManager::BeginChange() {
  if (!userData) throw std::logic_error("the player's profile was changed before the start-up sequence loaded it");
  return _changes.Begin(*userData);
}

void CloudManager::Record(std::string path, Services::DatabaseValue value) {
  if (!_changes.IsOpen()) {
    (void)BeginChange();
    _changes.Record(std::move(path), std::move(value));
    EndChange(false);
    return;
  }
  _changes.Record(std::move(path), std::move(value));
}

void CloudManager::EndChange(bool abandoned) {
  _changes.End(abandoned, *userData);
  if (!_changes.IsOpen() && !_saving) {
    _saving = true;
    StartCoroutine(SaveChanges());
  }
}

Engine::Routine CloudManager::SaveChanges() {
  while (std::optional<std::vector<Services::DatabaseWrite>> writes = _changes.TakeNext()) {
    const Services::Pending<void> update = UserNode(UserId()).Update(std::move(*writes));
    (void)TryDoTask(update);
    co_await update;
    if (update.IsSucceeded()) {
      _changes.Stored();
    } else {
      LogInnerTaskFailure(update);
      PutBack(update.IsFaulted() ? update.Error() : "the cloud cancelled it");
    }
  }
  _saving = false;
}

void CloudManager::PutBack(const std::string& reason) {
  userData = _changes.GiveUp(reason);
  Engine::Log::Error("A change of the profile was not saved and is undone: " + reason);
  _notSavedReason->text = reason;
  _notSavedScreen->SetActive(true);
  onProfilePutBack.Invoke();
}

std::string CloudManager::GenerateUserId() {
  // The keys come from the system's cryptographic source, never the shared generator: a seeded run (--seed) or two
  // devices seeded alike must never draw one id.
  struct Keyed {
    std::array<std::uint32_t, 4> key;  // a random 128-bit identifier
    char character;
  };
  std::vector<Keyed> pool;
  const auto add = [&](char first, char last) {
    for (char character = first; character <= last; ++character) {
      Keyed keyed{{}, character};
      Engine::FillFromSystemEntropy(std::as_writable_bytes(std::span(keyed.key)));
      pool.push_back(keyed);
    }
  };
  add('A', 'Z');
  add('a', 'z');
  add('0', '9');
  std::stable_sort(pool.begin(), pool.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::string id;
  for (std::size_t i = 0; i < USER_ID_LENGTH; ++i) id += pool[i].character;
  return id;
}

bool CloudManager::IsUserId(const std::string& text) {
  const auto generated = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  };
  return text.size() == USER_ID_LENGTH && std::all_of(text.begin(), text.end(), generated);
}

Services::DatabaseReference CloudManager::UserNode(const std::string& userId) const {
  if (!_database) throw std::logic_error("the profile service used the database before signing in");
  return _database->Root().Child(USERS_TABLE_NAME).Child(userId);
}

void CloudManager::RestartStartUp() {
  StopAllCoroutines();
  _saving = false;
  _lostConnectionScreen->SetActive(false);
  Engine::Time::SetTimeScale(1);
  StartCoroutine(StartUp());
}

void CloudManager::StartNewProfile() {
  StopAllCoroutines();
  _saving = false;
  _damagedProfileScreen->SetActive(false);
  Engine::Time::SetTimeScale(1);
  Engine::LocalStore::DeleteKey(USER_ID_KEY);
  // Where a server binds one profile to an account, the new profile comes with a new account; the cloud gives the
  // old one up before the start-up signs in again (its operations run in order).
  cloud->ForgetAccount();
  StartCoroutine(StartUp());
}

void CloudManager::ShowLostConnection() {
  Engine::Time::SetTimeScale(0);
  _lostConnectionScreen->SetActive(true);
}

void CloudManager::LogInnerTaskFailure(const Services::AnyPending& operation) {
  if (operation.IsFaulted()) Engine::Log::Error("Inner task was faulted. " + operation.Error());
  if (operation.IsCanceled()) Engine::Log::Error("Inner task was cancelled.");
}

}  // namespace Valdrenn
