/*
 * Checks, counts and cuts UTF-8 text byte by byte. Only IsValid tests the sequences; Length and
 * Prefix merely tell leading bytes from continuation bytes, so their results hold only for
 * well-formed text.
 */
#include "devserver/Utf8.h"

namespace pallowin::devserver::utf8 {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the well-formed sequence at `text[at]`, 0 when it is ill-formed.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  // Does no bounds check: bytes after the first may be read only once the length test below has
  // passed.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // These bounds apply to the second byte alone, where some leads allow less: E0 80 80 fails
  // because 80 is below A0.
  unsigned char min = 0x80;
  unsigned char max = 0xBF;
  // C0 and C1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) min = 0xA0;  // overlong
    if (lead == 0xED) max = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) min = 0x90;  // overlong
    if (lead == 0xF4) max = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  if (byte(1) < min || byte(1) > max) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
  }
  return length;
}

}  // namespace

bool IsValid(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::size_t Length(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
  }
  return count;
}

std::string Prefix(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t seen = 0; at < text.size(); ++at) {
    // Stops at the leading byte of the first code point past the count, so no character is split.
    // For C3 A9 61 and a count of 1 it stops at offset 2. A count beyond the end returns the whole
    // text.
    if (!IsContinuation(static_cast<unsigned char>(text[at])) && seen++ == count) break;
  }
  return std::string(text.substr(0, at));
}

}  // namespace pallowin::devserver::utf8
