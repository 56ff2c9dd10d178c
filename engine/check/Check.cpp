/*
 * Writes the message to standard error, flushes it and aborts without unwinding the stack.
 */
#include "engine/check/Check.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

void Refuse(std::string_view message) {
  std::fprintf(stderr, "engine: refused: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace Engine
