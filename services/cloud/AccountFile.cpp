/*
 * Keeps one account per server in a private JSON file and finds it again by a normalised address.
 * Reading goes through ReadPrivateFile, which checks the file itself, then AccountOf, which checks
 * each entry, so callers get either well-formed accounts or an exception. Writing reads the whole
 * list first, changes it and replaces the file, which means a file that cannot be read is never
 * overwritten. Faults in the file's kind, mode or content are raised as LastingFault, failed
 * system calls as std::runtime_error.
 */
#include "services/cloud/AccountFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/json/Json.h"
#include "engine/platform/DurableFile.h"
#include "services/pending/Pending.h"

namespace Services {

namespace {

using Engine::Json;

// A file of accounts is a few hundred bytes; anything much larger is no such file.
constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
constexpr std::size_t MAX_ACCOUNT_ID_LENGTH = 64;

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Taken as unsigned char because std::tolower is undefined for a negative char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsHexToken(const std::string& token) {
  return token.size() == AccountFile::TOKEN_LENGTH && std::all_of(token.begin(), token.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool IsAccountId(const std::string& id) {
  return !id.empty() && id.size() <= MAX_ACCOUNT_ID_LENGTH &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The file's text; nothing when there is no file. Opened without following a link and without waiting for a
// writer, and refused unless it is a regular file of the player's alone.
std::optional<std::string> ReadPrivateFile(const std::filesystem::path& file) {
  // O_NONBLOCK lets the open of a FIFO return at once, so that the regular-file test below can
  // refuse it; O_NOFOLLOW makes a link fail with ELOOP.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) throw LastingFault("the cloud account file " + file.string() + " is a symbolic link");
    throw std::runtime_error("cannot read the cloud account file " + file.string() + ": " + std::strerror(errno));
  }
  // Closes the descriptor on every way out, the throws below included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat status {};
  // Asked of the open descriptor, not the path, so the file checked is the one read even if the
  // name is changed meanwhile.
  if (::fstat(fd, &status) != 0) {
    throw std::runtime_error("cannot read the cloud account file " + file.string() + ": " + std::strerror(errno));
  }
  if (!S_ISREG(status.st_mode))
    throw LastingFault("the cloud account file " + file.string() + " is not a regular file");
  // Any permission bit for group or others refuses the file: 0640 leaves 0040 and is refused, 0600
  // leaves nothing and passes.
  if (status.st_mode & (S_IRWXG | S_IRWXO)) {
    throw LastingFault("the cloud account file " + file.string() + " may be read by other users");
  }
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      throw std::runtime_error("cannot read the cloud account file " + file.string() + ": " + std::strerror(errno));
    text.append(buffer, static_cast<std::size_t>(n));
    // Checked after every chunk, so a huge file is given up at most one 4096-byte buffer past the
    // limit; exactly 65536 bytes still pass.
    if (text.size() > MAX_FILE_BYTES) throw LastingFault("the cloud account file " + file.string() + " is too large");
  }
  return text;
}

RemoteAccount AccountOf(const Json& json, const std::filesystem::path& file) {
  const auto member = [&](const char* name) -> std::string {
    if (!json.is_object() || !json.contains(name) || !json[name].is_string()) {
      throw LastingFault("the cloud account file " + file.string() + " is damaged (no \"" + name + "\")");
    }
    return json[name].get<std::string>();
  };
  RemoteAccount account{member("server"), member("userId"), member("token")};
  try {
    // Normalised again on reading, so an entry spelled differently still matches the keys Read and
    // Write compare. The std::invalid_argument becomes a LastingFault, which keeps a damaged file
    // apart from a bad address passed by the caller.
    account.server = AccountFile::ServerKey(account.server);
  } catch (const std::invalid_argument& error) {
    throw LastingFault("the cloud account file " + file.string() + " is damaged: " + error.what());
  }
  if (!IsAccountId(account.userId)) {
    throw LastingFault("the cloud account file " + file.string() + " holds an account id of another form");
  }
  if (!IsHexToken(account.token)) {
    throw LastingFault("the cloud account file " + file.string() +
                       " holds a token of another form than a server issues");
  }
  return account;
}

}  // namespace

std::string AccountFile::ServerKey(std::string_view url) {
  const std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) throw std::invalid_argument("no scheme in " + std::string(url));
  const std::string scheme = Lower(url.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") throw std::invalid_argument("not http or https: " + std::string(url));
  std::string_view rest = url.substr(schemeEnd + 3);
  // Just one trailing slash is dropped; any slash still left means a path, which is refused.
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty() || rest.find('/') != std::string_view::npos) {
    throw std::invalid_argument("not scheme://host[:port]: " + std::string(url));
  }
  // An IPv6 host has colons of its own, so the port's colon is sought after the bracket: in
  // "[::1]:8080" it is at index 5. Without a port this is npos, and the host is the whole rest.
  const std::size_t portColon = rest.starts_with('[') ? rest.find(':', rest.find(']')) : rest.rfind(':');
  std::string host = Lower(rest.substr(0, portColon));
  std::string port = portColon == std::string_view::npos ? (scheme == "https" ? "443" : "80")
                                                         : std::string(rest.substr(portColon + 1));
  if (host.empty() || port.empty() ||
      !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    throw std::invalid_argument("not scheme://host[:port]: " + std::string(url));
  }
  if (host == "[::1]" || host.starts_with("127.")) host = "localhost";
  return scheme + "://" + host + ":" + port;
}

std::vector<RemoteAccount> AccountFile::ReadAll() const {
  const std::optional<std::string> text = ReadPrivateFile(_file);
  if (!text) return {};
  std::string error;
  const std::optional<Json> json = Engine::ParseJson(*text, &error);
  if (!json || !json->is_object()) {
    throw LastingFault("the cloud account file " + _file.string() + " is damaged: " + (json ? "not an object" : error));
  }
  // The older single-account form gives a list of one; the next Write stores it in the list form.
  if (!json->contains("accounts")) return {AccountOf(*json, _file)};
  const Json& accounts = (*json)["accounts"];
  if (!accounts.is_array())
    throw LastingFault("the cloud account file " + _file.string() + " is damaged (no accounts)");
  std::vector<RemoteAccount> all;
  for (const Json& account : accounts) all.push_back(AccountOf(account, _file));
  return all;
}

std::optional<RemoteAccount> AccountFile::Read(std::string_view url) const {
  const std::string key = ServerKey(url);
  // ReadAll checks every entry first, so one damaged entry fails the lookup for any server.
  for (RemoteAccount& account : ReadAll()) {
    if (account.server == key) return account;
  }
  return std::nullopt;
}

void AccountFile::Write(RemoteAccount account) const {
  account.server = ServerKey(account.server);
  std::vector<RemoteAccount> all = ReadAll();
  // Removes every entry under this key, so the list holds the server once after the push below.
  std::erase_if(all, [&](const RemoteAccount& kept) { return kept.server == account.server; });
  all.push_back(std::move(account));
  Json accounts = Json::array();
  for (const RemoteAccount& each : all) {
    accounts.push_back(Json{{"server", each.server}, {"userId", each.userId}, {"token", each.token}});
  }
  const std::string text = Json{{"accounts", accounts}}.dump() + "\n";
  if (const std::optional<std::string> failed = Engine::WriteFileDurably(_file, text, 0600)) {
    throw std::runtime_error("the cloud account file was not written: " + *failed);
  }
}

std::filesystem::path AccountFile::SetAside() const { return Engine::SetFileAside(_file, "refused"); }

// The order matters: the accounts are read before the file is moved, as afterwards there is
// nothing to read, and a file that ReadAll refuses stays in place.
std::filesystem::path AccountFile::Forget(std::string_view url) const {
  const std::string key = ServerKey(url);
  const std::vector<RemoteAccount> all = ReadAll();
  const std::filesystem::path aside = SetAside();
  for (const RemoteAccount& account : all) {
    // The first Write finds no file and starts a new list; each later one adds to it. When the
    // forgotten account was the only one, no new file is made.
    if (account.server != key) Write(account);
  }
  return aside;
}

}  // namespace Services
