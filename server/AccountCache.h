#pragma once
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Server {

struct Account {
  std::string id;
  std::string displayName;
  std::string tokenHash;
  std::optional<std::string> profile;  // the one profile it holds, once its first write bound one
};

// The accounts a server has found by their token, remembered for a while so a player's requests cost no lookup.
// Each is forgotten `lifetime` after it was found, so an account revoked or deleted in the database is refused
// by every server within that time; at most `capacity` are kept (the oldest go first).
class AccountCache {
 public:
  AccountCache(std::chrono::seconds lifetime, std::size_t capacity) : _lifetime(lifetime), _capacity(capacity) {}

  std::optional<Account> Find(const std::string& tokenHash);
  void Keep(const Account& account);
  // The account's first write bound `profile` to it.
  void Bind(const std::string& tokenHash, const std::string& profile);

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    Account account;
    Clock::time_point expires;
  };
  // Drops what has expired and, beyond the capacity, the oldest.
  void Trim(Clock::time_point now);

  std::chrono::seconds _lifetime;
  std::size_t _capacity;
  std::mutex _mutex;
  std::unordered_map<std::string, Entry> _entries;                  // by token hash
  std::deque<std::pair<std::string, Clock::time_point>> _byExpiry;  // every lifetime is the same: oldest first
};

}  // namespace Server
