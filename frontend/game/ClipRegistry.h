#pragma once
#include <filesystem>

namespace Frontend {

// Makes every clip of the sound catalogue known by name and length, so the game and the demo can play them
// (headless runs record the plays). Throws std::runtime_error naming the file and the fault.
void RegisterCatalogueClips(const std::filesystem::path& catalogue);

}  // namespace Frontend
