#pragma once
#include <cstddef>
#include <span>

namespace Engine {

// Fills `bytes` from the operating system's cryptographic source (getentropy, in native and browser builds
// alike); throws std::runtime_error when it gives none. For what must be neither guessed nor repeated, such as
// identifiers: unlike the engine's shared generator it is never seeded, so no two runs draw the same.
void FillFromSystemEntropy(std::span<std::byte> bytes);

}  // namespace Engine
