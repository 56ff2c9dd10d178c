#pragma once
#include <string>
#include <string_view>

namespace Server {

// A fresh secret: `bytes` bytes from the operating system's generator, as lowercase hex.
std::string NewSecret(std::size_t bytes);
// A fresh account id: 28 characters from A-Z, a-z, 0-9.
std::string NewAccountId();
// SHA-256 of `text`, as lowercase hex. Tokens are kept in the database in this form only.
std::string Sha256Hex(std::string_view text);
// Compares two texts in a time that does not depend on where they differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace Server
