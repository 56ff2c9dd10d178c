#pragma once
#include <ostream>

#include "engine/platform/DataFolderLock.h"
#include "tools/admin/Arguments.h"

namespace Admin {

inline constexpr const char* USAGE =
    "usage: valdrenn-admin [--data-dir DIR] COMMAND\n"
    "  cloud get PATH          print the subtree at PATH as JSON (null when absent); / is the root\n"
    "  cloud set PATH JSON     replace the subtree at PATH by JSON and print what is stored; replacing\n"
    "                          users (every profile) or / (everything) needs --force, and so does a value\n"
    "                          of another type than the game keeps in a profile (gold as a text, say)\n"
    "  store list              print every key of the local store, one JSON object per line\n"
    "  store get KEY           print one key like that (null when absent)\n"
    "  store set KEY VALUE     a key the game uses, or one already stored, keeps its type (0 for a float key is\n"
    "                          stored as 0.0); for a new key an integer is stored as int, a number with a dot as\n"
    "                          float, and a text needs --string or double quotes around it (JSON string form:\n"
    "                          '\"text\"')\n";

// Runs the command named by the first word, printing its result to `out`. Throws UsageError for refused
// input (before anything is changed) and CommandFailed when the operation fails.
void RunCommand(const Arguments& arguments, std::ostream& out);

// The "cloud" and "store" commands; `words` follow the command's name.
void RunCloudCommand(const std::vector<std::string>& words, bool force, std::ostream& out);
void RunStoreCommand(const std::vector<std::string>& words, bool asString, std::ostream& out);

// Holds the data folder while a command writes to it; throws CommandFailed when another process holds it.
Engine::DataFolderLock HoldDataFolder();

}  // namespace Admin
