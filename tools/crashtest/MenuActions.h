#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace CrashTest {

// What the menu-actions child does, one after another, as a player does in the menu and in battle.
inline constexpr const char* MENU_ACTIONS[] = {"chest", "gold", "upgrade", "claim", "deck", "win", "loss"};

// The child that is killed while the player's actions change the profile: the game on the manual clock in `folder`,
// on the embedded database or, with a `server` address, on that profile server. It reports on standard output:
//   "id ID"                      the profile's id
//   "state JSON"                 the profile as stored once it has been stocked up (enough gold, gems, trophies
//                                and unclaimed prizes for every action), then "ready"
//   "begin ACTION JSON"          an action is about to be taken on the profile JSON (as stored)
//   "after JSON"                 the profile the action made in memory, printed before any of it is written
//   "done"                       all of it is in the database
// Every profile write waits `writeDelayMs` after it is started, so "after" is out before anything lands. Runs
// until killed; `seed` chooses the actions.
[[noreturn]] void RunMenuActions(const std::filesystem::path& folder, const std::string& server, std::uint32_t seed,
                                 int writeDelayMs);

}  // namespace CrashTest
