#pragma once
#include <filesystem>
#include <string>

#include "server/ProfileStore.h"

namespace Server {

// Moves a player's profile from the embedded database of the data folder `folder` to the server's store, under a
// new account that the folder then keeps for the server the game reaches at `url`: the game started on that
// folder with --cloud URL plays the same profile. Throws std::runtime_error, having changed nothing, when the
// game holds the folder, the folder has no profile or already keeps an account, or the server has a profile of
// that id. Gives a line saying what was done.
std::string ImportProfile(ProfileStore& store, const std::filesystem::path& folder, const std::string& url,
                          Deadline deadline);

}  // namespace Server
