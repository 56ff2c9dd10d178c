#include "server/ImportProfile.h"

#include <stdexcept>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/store/LocalStore.h"
#include "services/cloud/AccountFile.h"
#include "services/cloud/Cloud.h"
#include "services/cloud/RemoteSession.h"
#include "services/cloud/TreePath.h"

namespace Server {

namespace {

// The local-store key under which the game keeps its profile id.
constexpr const char* PROFILE_ID_KEY = "UserId";

Engine::Json EmbeddedProfile(const std::filesystem::path& folder, const std::string& id) {
  if (!std::filesystem::exists(folder / Services::Cloud::FILE_NAME)) {
    throw std::runtime_error("the data folder " + folder.string() + " has no embedded database");
  }
  Services::Cloud cloud(folder / Services::Cloud::FILE_NAME);
  Services::Pending<Services::DataSnapshot> read = cloud.database().Root().Child("users").Child(id).Get();
  read.Wait();
  if (!read.IsSucceeded()) throw std::runtime_error("the embedded profile cannot be read: " + read.Error());
  if (!read.Result().Exists())
    throw std::runtime_error("the embedded database holds no profile " + Services::Quoted(id));
  return read.Result().Value();
}

}  // namespace

std::string ImportProfile(ProfileStore& store, const std::filesystem::path& folder, const std::string& url,
                          Deadline deadline) {
  Services::RemoteSession checked(url);  // the address the game will be given, refused as the game would refuse it
  if (!std::filesystem::is_directory(folder)) throw std::runtime_error("there is no data folder " + folder.string());
  Engine::DataFolder::SetOverride(folder);
  std::string busy;
  const std::optional<Engine::DataFolderLock> lock = Engine::DataFolderLock::Take(busy);
  if (!lock) throw std::runtime_error(busy);
  Engine::LocalStore::Reload();
  const std::string id = Engine::LocalStore::GetString(PROFILE_ID_KEY);
  if (id.empty() || Services::PathError("users/" + id)) {
    throw std::runtime_error("the data folder " + folder.string() + " names no profile");
  }
  const Services::AccountFile accountFile(folder / Services::AccountFile::FILE_NAME);
  if (accountFile.Read(url)) throw std::runtime_error("the data folder already keeps an account on " + url);
  const std::string path = "users/" + id;
  const std::vector<PathWrite> profile{
      PathWrite{path, Services::FlattenTree(path, EmbeddedProfile(folder, id)), false}};

  // The folder keeps the account before the profile is bound to it, so no bound profile is left without a token.
  const NewAccount account = store.Now(store.CreateAccount("Anonymous", deadline));
  accountFile.Write(Services::RemoteAccount{url, account.account.id, account.token});
  try {
    store.Now(store.Write(id, &account.account, profile, deadline));
  } catch (const std::exception& failure) {
    accountFile.Forget(url);  // the other servers' accounts stay; the revoked one is set aside with the file
    store.Now(store.Revoke(account.account.id, deadline));
    throw std::runtime_error(std::string("the profile was not moved: ") + failure.what());
  }
  return "profile " + id + " is on the server now, held by account " + account.account.id +
         "; start the game on this data folder with --cloud " + url;
}

}  // namespace Server
