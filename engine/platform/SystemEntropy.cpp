/*
 * Fills the caller's buffer from getentropy piece by piece, throwing on the first piece that
 * fails; an empty buffer makes no call.
 */
#include "engine/platform/SystemEntropy.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {

void FillFromSystemEntropy(std::span<std::byte> bytes) {
  constexpr std::size_t MOST_PER_CALL = 256;  // getentropy's own limit
  while (!bytes.empty()) {
    const std::size_t count = std::min(bytes.size(), MOST_PER_CALL);
    if (::getentropy(bytes.data(), count) != 0) {
      throw std::runtime_error("the system gives no random bytes: " + std::string(std::strerror(errno)));
    }
    // 600 bytes are drawn as 256, 256 and 88.
    bytes = bytes.subspan(count);
  }
}

}  // namespace Engine
