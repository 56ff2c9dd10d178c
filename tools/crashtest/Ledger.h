#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace CrashTest {

// Every write a killed process reported as committed, by where it went, and the check of the data folder after
// each kill. Values only ever grow, so a location must hold at least the last value committed there.
class Ledger {
 public:
  // A line of a child's report: "store KEY V", "cloud PATH V", "profile gold V" or "id ID".
  void Record(const std::string& line);
  void Committed(const std::string& kind, const std::string& where, std::int64_t value);

  // Checks every file of `folder`: none newly set aside as damaged, the store and the database readable, each
  // committed value still there, the stored profile id naming a profile. Gives one line per loss.
  std::vector<std::string> Check(const std::filesystem::path& folder);

  std::size_t committedWrites() const { return _writes; }
  // Whether the game has reported its profile: from then on the local store is never emptied again.
  bool HasProfile() const { return !_profileId.empty(); }

 private:
  std::map<std::string, std::int64_t> _store, _cloud;
  std::int64_t _gold = -1;
  std::string _profileId;
  std::set<std::string> _setAside;  // damaged files already reported
  std::size_t _writes = 0;
};

}  // namespace CrashTest
