/*
 * Wraps OpenSSL's random, SHA-256 and PBKDF2 calls, whose raw bytes ToHex turns into text that can
 * be stored in JSON. A failing library call throws std::runtime_error, so no caller receives a
 * partial result.
 */
#include "devserver/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace pallowin::devserver::crypto {
namespace {

std::string ToHex(const unsigned char* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High four bits first, so the byte 0xA5 becomes "a5" and the text is twice as long as the
    // data.
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 0x0F]);
  }
  return out;
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
    throw std::runtime_error("the secure random generator failed");
  }
  return ToHex(buffer.data(), buffer.size());
}

std::string Sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  // Only the first `size` bytes were written: 32 for SHA-256, giving 64 digits.
  return ToHex(digest.data(), size);
}

std::string PasswordHash(std::string_view password, std::string_view salt, int iterations) {
  std::array<unsigned char, 32> key{};
  // The salt goes in as its text, not decoded from hex: RandomHex(16) supplies 32 characters.
  // Decoding it would change every digest and break stored accounts.
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1) {
    throw std::runtime_error("PBKDF2 failed");
  }
  return ToHex(key.data(), key.size());
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Differences are gathered without leaving the loop early; only unequal lengths return sooner.
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return diff == 0;
}

}  // namespace pallowin::devserver::crypto
