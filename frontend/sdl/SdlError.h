#pragma once
#include <stdexcept>
#include <string>

namespace Frontend {

// A failed SDL call, with what was being done and SDL's own message.
std::runtime_error SdlError(const std::string& doing);

}  // namespace Frontend
