/*
 * Keeps accounts in a map by token hash, beside a queue of expiry times, under one mutex. Find
 * skips expired entries but leaves them for the Trim of the next Keep. Bind keeps the expiry, so
 * the queue still matches.
 */
#include "server/AccountCache.h"

namespace Server {

std::optional<Account> AccountCache::Find(const std::string& tokenHash) {
  std::lock_guard lock(_mutex);
  const auto found = _entries.find(tokenHash);
  if (found == _entries.end() || found->second.expires <= Clock::now()) return std::nullopt;
  return found->second.account;
}

void AccountCache::Keep(const Account& account) {
  if (_capacity == 0 || _lifetime.count() == 0) return;
  const Clock::time_point now = Clock::now();
  std::lock_guard lock(_mutex);
  _entries.insert_or_assign(account.tokenHash, Entry{account, now + _lifetime});
  _byExpiry.emplace_back(account.tokenHash, now + _lifetime);
  Trim(now);
}

void AccountCache::Bind(const std::string& tokenHash, const std::string& profile) {
  std::lock_guard lock(_mutex);
  if (const auto found = _entries.find(tokenHash); found != _entries.end()) found->second.account.profile = profile;
}

// Needs the mutex held. With a lifetime of 60 s, a token kept at 0 s and 40 s is queued twice;
// popping the item for 60 s leaves the entry, which expires at 100 s.
void AccountCache::Trim(Clock::time_point now) {
  while (!_byExpiry.empty() && (_byExpiry.front().second <= now || _entries.size() > _capacity)) {
    const auto& [hash, expires] = _byExpiry.front();
    // An entry found again since has a later time of its own further back in the queue.
    if (const auto entry = _entries.find(hash); entry != _entries.end() && entry->second.expires == expires) {
      _entries.erase(entry);
    }
    _byExpiry.pop_front();
  }
}

}  // namespace Server
