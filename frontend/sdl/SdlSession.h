#pragma once
#include <cstdint>

namespace Frontend {

// SDL's parts and SDL_ttf, started for as long as the session lives. Throws std::runtime_error with SDL's message
// when they cannot be started.
class SdlSession {
 public:
  // `subsystems` as for SDL_Init (0 for offscreen drawing, which needs no display).
  explicit SdlSession(std::uint32_t subsystems);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace Frontend
