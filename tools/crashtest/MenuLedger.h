#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace CrashTest {

// What the menu-actions child reported of one data folder, and the check after each kill that the profile holds
// every action whole or not at all: the state before the action under way, or the state it made.
class MenuLedger {
 public:
  // `server` is the profile server the child played on ("" for the embedded database in `folder`).
  MenuLedger(std::filesystem::path folder, std::string server)
      : _folder(std::move(folder)), _server(std::move(server)) {}

  // A line of the child's report (see RunMenuActions).
  void Record(const std::string& line);
  // Checks the stored profile against the report; gives one line per fault found.
  std::vector<std::string> Check();

  struct Tally {
    int kills = 0;    // kills while the action was being written
    int partial = 0;  // of those, the ones that left part of it
  };
  const std::map<std::string, Tally>& tallies() const { return _tallies; }
  const std::string& server() const { return _server; }
  const std::filesystem::path& folder() const { return _folder; }

 private:
  // The stored profile as the game reads it, or nothing when it cannot be read (the reason in `problem`).
  std::optional<Engine::Json> StoredProfile(std::string& problem) const;

  std::filesystem::path _folder;
  std::string _server;
  std::string _profileId;
  std::optional<Engine::Json> _known;  // the profile as last known stored
  bool _stocking = false;              // a child was stocking the profile up (no action of the game's)
  std::string _action;                 // the action under way, if any
  std::optional<Engine::Json> _before, _after;
  std::map<std::string, Tally> _tallies;
};

}  // namespace CrashTest
