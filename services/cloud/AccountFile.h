#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Services {

// The account this device holds on a profile server: which server, the account id and its secret token.
struct RemoteAccount {
  std::string server;
  std::string userId;
  std::string token;
};

// Kept as a small JSON file in the data folder, readable and writable by the player alone (0600). Written
// whole (temporary file, fsync, rename), so a crash leaves the old file or the new one.
class AccountFile {
 public:
  static constexpr const char* FILE_NAME = "cloud-account.json";

  explicit AccountFile(std::filesystem::path file) : _file(std::move(file)) {}

  // The account kept, or nothing when there is no file. Throws std::runtime_error for a file that cannot be
  // read or is damaged (left where it is), and for one that others may read.
  std::optional<RemoteAccount> Read() const;
  // Throws std::runtime_error when the file cannot be written.
  void Write(const RemoteAccount& account) const;

 private:
  std::filesystem::path _file;
};

}  // namespace Services
