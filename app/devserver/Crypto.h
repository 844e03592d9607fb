#pragma once

#include <string>
#include <string_view>

// The few primitives the stand-in server needs so that it keeps no secret in the clear.
namespace pallowin::devserver::crypto {

// `bytes` random bytes from the system's secure generator, as lower-case hex.
std::string RandomHex(std::size_t bytes);

// SHA-256 of `text`, as lower-case hex.
std::string Sha256Hex(std::string_view text);

// PBKDF2-HMAC-SHA-256 of `password` with `salt`, 32 bytes as lower-case hex.
std::string PasswordHash(std::string_view password, std::string_view salt, int iterations);

// Comparison whose time does not depend on where the texts differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace pallowin::devserver::crypto
