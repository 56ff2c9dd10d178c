#include "services/cloud/RemoteCloud.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "services/cloud/TreePath.h"

namespace Services {

using Engine::Json;

// The tree on the server. Paths are checked here by the same rules as in the embedded database, so a malformed
// one faults with the same message without a round trip; the server checks them again.
class RemoteCloud::Database : public CloudDatabase {
 public:
  explicit Database(RemoteCloud& cloud) : _cloud(cloud) {}

  Pending<void> Set(std::string path, DatabaseValue value) override {
    return _cloud._worker.Run<void>(CloudOperation::Set, {path}, [this, path, value = std::move(value)] {
      _cloud.SignedIn().Post("/v1/write", WriteBody(path, value));
    });
  }

  // The server applies all of it in one transaction, or refuses all of it.
  Pending<void> Update(std::vector<DatabaseWrite> writes) override {
    std::vector<std::string> paths;
    for (const DatabaseWrite& write : writes) paths.push_back(write.path);
    return _cloud._worker.Run<void>(CloudOperation::Set, paths, [this, writes = std::move(writes)] {
      Json body = {{"writes", Json::array()}};
      for (const DatabaseWrite& write : writes) body["writes"].push_back(WriteBody(write.path, write.value));
      _cloud.SignedIn().Post("/v1/update", body);
    });
  }

  Pending<DataSnapshot> Get(std::string path) override {
    return _cloud._worker.Run<DataSnapshot>(CloudOperation::Get, {path}, [this, path] {
      const Json answer = _cloud.SignedIn().Post("/v1/read", Checked(path));
      if (!answer.is_object() || !answer.contains("value")) {
        throw std::runtime_error("the cloud server's answer to a read holds no \"value\"");
      }
      return DataSnapshot(answer["value"]);
    });
  }

 private:
  static Json Checked(const std::string& path) {
    if (std::optional<std::string> error = PathError(path)) throw std::invalid_argument(*error);
    return Json{{"path", path}};
  }

  // {"path", "value" | "raw" | "serverTimestamp": true}
  static Json WriteBody(const std::string& path, const DatabaseValue& value) {
    Json body = Checked(path);
    if (const Json* json = std::get_if<Json>(&value)) {
      body["value"] = *json;
    } else if (const RawJson* raw = std::get_if<RawJson>(&value)) {
      body["raw"] = raw->text;
    } else {
      body["serverTimestamp"] = true;
    }
    return body;
  }

  RemoteCloud& _cloud;
};

RemoteCloud::RemoteCloud(const std::string& url, std::filesystem::path accountFile)
    : _accountFile(std::move(accountFile)),
      _session(url),
      _database(std::make_unique<Database>(*this)),
      _worker(_faults) {
  (void)AccountFile::ServerKey(url);  // refuses what no account could be kept under
}

RemoteCloud::~RemoteCloud() { _worker.Stop(); }

Pending<CloudUser> RemoteCloud::SignInAnonymously() {
  return _worker.Run<CloudUser>(CloudOperation::SignIn, {""}, [this] {
    std::optional<RemoteAccount> kept;
    try {
      kept = KeptAccount();
    } catch (const LastingFault& refused) {
      // Never used as it is, never overwritten: kept aside, and this server gets a new account.
      const std::filesystem::path aside = _accountFile.SetAside();
      Engine::Log::Error(std::string(refused.what()) + "; it was set aside as " + aside.string() +
                         " and a new account is made");
    }
    if (kept) {
      Use(*kept);
      try {
        const Json known = _session.Get("/v1/account");
        const auto text = [&known](const char* member) {
          const auto found = known.find(member);
          return found != known.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        return CloudUser{text("displayName"), text("userId"), text("profile")};
      } catch (const RemoteSession::Refusal& refused) {
        if (refused.status != 401) throw;
        // The server no longer knows the account (its database was started anew): kept aside, and a new one made.
        const std::filesystem::path aside = _accountFile.Forget(_session.Url());
        Engine::Log::Error("the cloud server " + _session.Url() + " no longer knows this device's account (" +
                           refused.what() + "); the account file was set aside as " + aside.string() +
                           " and a new account is made");
      }
    }
    // No account on this server yet: the server makes one, and the device keeps its token beside the others'.
    const Json made = _session.Post("/v1/accounts", Json::object());
    if (!made.is_object() || !made["token"].is_string() || !made["userId"].is_string()) {
      throw std::runtime_error("the cloud server's new account holds no id or token");
    }
    const RemoteAccount account{_session.Url(), made["userId"], made["token"]};
    _accountFile.Write(account);
    Use(account);
    return CloudUser{made.value("displayName", ""), account.userId, ""};
  });
}

Pending<void> RemoteCloud::ForgetAccount() {
  return _worker.Run<void>(CloudOperation::SignIn, {""}, [this] {
    if (!KeptAccount()) return;
    const std::filesystem::path aside = _accountFile.Forget(_session.Url());
    Engine::Log::Info("The account on " + _session.Url() + " was given up for a new one; it was set aside as " +
                      aside.string());
    _session.SetToken("");
    _signedIn = false;
  });
}

RemoteSession& RemoteCloud::SignedIn() {
  // An account kept by an earlier run is enough, without a sign-in in this one. Once the flag is
  // set the file is not read here again.
  if (!_signedIn) {
    const std::optional<RemoteAccount> kept = KeptAccount();
    if (!kept) throw std::runtime_error("not signed in to the cloud server");
    Use(*kept);
  }
  return _session;
}

std::optional<RemoteAccount> RemoteCloud::KeptAccount() const { return _accountFile.Read(_session.Url()); }

void RemoteCloud::Use(const RemoteAccount& account) {
  _session.SetToken(account.token);
  _signedIn = true;
}

}  // namespace Services
