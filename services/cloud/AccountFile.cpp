/*
 * Stores the account as a JSON object with the string members server, userId and token. Read gives
 * nothing for a missing file and throws for other failures, and it checks the permissions before
 * it opens the file.
 */
#include "services/cloud/AccountFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/json/Json.h"
#include "engine/platform/DurableFile.h"

namespace Services {

namespace {

// Takes the reason from errno, so no call that may change errno should come between the failure
// and this one.
std::runtime_error Failure(const std::string& what, const std::filesystem::path& file) {
  return std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

}  // namespace

std::optional<RemoteAccount> AccountFile::Read() const {
  struct stat status {};
  if (::stat(_file.c_str(), &status) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw Failure("cannot read the cloud account file", _file);
  }
  // Any group or other bit refuses the file, not just the read bits: 0640 leaves 040 and is
  // refused, 0600 leaves 0 and passes.
  if (status.st_mode & (S_IRWXG | S_IRWXO)) {
    throw std::runtime_error("the cloud account file " + _file.string() +
                             " may be read by other users; make it the player's alone (chmod 600) first");
  }
  std::ifstream in(_file);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) throw Failure("cannot read the cloud account file", _file);
  const std::optional<Engine::Json> json = Engine::ParseJson(text.str());
  // Covers unparsable text, a non-object, and a missing or non-string member alike. Members are
  // read in the order of the braces below, so unparsable text is reported as having no "server".
  const auto member = [&](const char* name) -> std::string {
    if (!json || !json->is_object() || !json->contains(name) || !(*json)[name].is_string()) {
      throw std::runtime_error("the cloud account file " + _file.string() + " is damaged (no \"" + name + "\")");
    }
    return (*json)[name].get<std::string>();
  };
  return RemoteAccount{member("server"), member("userId"), member("token")};
}

void AccountFile::Write(const RemoteAccount& account) const {
  const std::string text =
      Engine::Json{{"server", account.server}, {"userId", account.userId}, {"token", account.token}}.dump() + "\n";
  // The mode 0600 is what the permission test in Read accepts.
  if (const std::optional<std::string> failed = Engine::WriteFileDurably(_file, text, 0600)) {
    throw std::runtime_error("the cloud account file was not written: " + *failed);
  }
}

}  // namespace Services
