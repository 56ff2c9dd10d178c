#pragma once
#include <string_view>

namespace Engine {

// Misuse of the engine that would corrupt it (free what is in use, read a freed clock): the message says what was
// done and the safe form, goes to standard error, and the program stops, in every build; a plain assert is gone
// from release builds, where the fault would go on silently.
[[noreturn]] void Refuse(std::string_view message);

inline void Require(bool holds, std::string_view message) {
  if (!holds) Refuse(message);
}

}  // namespace Engine
