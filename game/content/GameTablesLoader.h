#pragma once
#include <filesystem>

#include "game/content/ContentFolder.h"
#include "game/core/GameTables.h"

namespace Valdrenn::Content {

// Reads cards.json, tables.json and bot_names.json of `folder` into the game tables and checks that they fit
// together (ids in order, known names, cards that exist, one chest per type, full upgrade tables). Unit
// templates are not built here; each card keeps the name of its template. Throws ContentError.
GameTables LoadGameTables(const std::filesystem::path& folder = ContentFolder());

}  // namespace Valdrenn::Content
