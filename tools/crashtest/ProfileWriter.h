#pragma once
#include <cstdint>
#include <filesystem>

namespace CrashTest {

// The child that is killed while the game writes its profile: the game on the manual clock in `folder` (the first
// start creates the profile), then gold set to base + 1, base + 2, … through the save system, one value a frame.
// After each value is in the database it prints "profile gold V" to standard output; first it prints "id ID".
// Runs until killed.
[[noreturn]] void RunProfileWriter(const std::filesystem::path& folder, std::int64_t base);

}  // namespace CrashTest
