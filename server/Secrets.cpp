#include "server/Secrets.h"

#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Server {

namespace {

std::vector<unsigned char> RandomBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) throw std::runtime_error("no random bytes available");
  return bytes;
}

std::string Hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += DIGITS[bytes[i] >> 4];
    text += DIGITS[bytes[i] & 15];
  }
  return text;
}

}  // namespace

std::string NewSecret(std::size_t bytes) {
  const std::vector<unsigned char> random = RandomBytes(bytes);
  return Hex(random.data(), random.size());
}

std::string NewAccountId() {
  constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string id;
  // 248 = 4 × 62: bytes at or above it are dropped, so every character is equally likely.
  while (id.size() < 28) {
    for (unsigned char byte : RandomBytes(32)) {
      if (byte < 248 && id.size() < 28) id += ALPHABET[byte % ALPHABET.size()];
    }
  }
  return id;
}

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 is not available");
  }
  return Hex(digest, length);
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  // Hashing first gives equal lengths, so neither the length nor the first difference shows in the time taken.
  const std::string ha = Sha256Hex(a), hb = Sha256Hex(b);
  return CRYPTO_memcmp(ha.data(), hb.data(), ha.size()) == 0;
}

}  // namespace Server
