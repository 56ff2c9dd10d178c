#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Services {

// The account this device holds on a profile server: which server (its address as ServerKey gives it), the account
// id and its secret token.
struct RemoteAccount {
  std::string server;
  std::string userId;
  std::string token;
};

// The accounts this device holds, one per profile server, kept as a small JSON file in the data folder, readable and
// writable by the player alone (0600): {"accounts": [{"server", "userId", "token"}, ...]} (a file of one account,
// {"server", "userId", "token"}, is read too). Written whole (temporary file, fsync, rename), so a crash leaves the
// old file or the new one. Opened without following a link and without waiting (a FIFO never blocks it).
class AccountFile {
 public:
  static constexpr const char* FILE_NAME = "cloud-account.json";
  // The token a profile server issues: 64 lower-case hexadecimal digits.
  static constexpr std::size_t TOKEN_LENGTH = 64;

  explicit AccountFile(std::filesystem::path file) : _file(std::move(file)) {}

  // The form a server's address is kept under, the same for every spelling of one server: scheme and host in lower
  // case, every loopback name ("localhost", 127.x.x.x, [::1]) as "localhost", the port written out, no trailing
  // slash. Throws std::invalid_argument for an address that is not "http[s]://host[:port][/]".
  static std::string ServerKey(std::string_view url);

  // The account kept for the server at `url` (any spelling of it), or nothing. Throws LastingFault for a file that
  // cannot be used as it is, left where it is: not a regular file (a link, a FIFO, a folder), readable by other
  // users, damaged, or holding a token that is not of the form a server issues; std::runtime_error when it cannot be
  // read at all.
  std::optional<RemoteAccount> Read(std::string_view url) const;
  // Keeps `account` for its server; every other server's account stays as it is. Throws as Read does, or
  // std::runtime_error when the file cannot be written.
  void Write(RemoteAccount account) const;
  // Moves a file that Read refused out of the way, to "<name>.refused-<UTC time>", so a new account can be kept;
  // gives the new name.
  std::filesystem::path SetAside() const;
  // Takes the account of the server at `url` out, one the server no longer knows: the whole file is set aside as
  // SetAside does, and every other server's account is kept in a new one. Gives the set-aside file's name.
  std::filesystem::path Forget(std::string_view url) const;

 private:
  std::vector<RemoteAccount> ReadAll() const;

  std::filesystem::path _file;
};

}  // namespace Services
