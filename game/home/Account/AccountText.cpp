#include "home/Account/AccountText.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cctype>

#include "engine/log/Debug.h"
#include "engine/services/Platform.h"

namespace OrvaneTeam {
namespace {

// A UTF-8 locale for the character classes, made once; none when the system has none (ASCII rules then).
locale_t Utf8Locale() {
  static locale_t locale = [] {
    locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (made == static_cast<locale_t>(0)) made = newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
    return made;
  }();
  return locale;
}

// Decodes one well-formed UTF-8 sequence at `at`; its length, or 0 when the bytes are not one.
std::size_t Decode(std::string_view text, std::size_t at, char32_t& cp) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = b(at);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (std::size_t i = 1; i < length; ++i) {
    if ((b(at + i) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(at + i) & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

bool IsLetterOrDigit(char32_t cp) {
  if (cp < 0x80) return std::isalnum(static_cast<int>(cp)) != 0;
  locale_t locale = Utf8Locale();
  return locale != static_cast<locale_t>(0) && iswalnum_l(static_cast<wint_t>(cp), locale) != 0;
}

}  // namespace

std::string AccountText::CleanInput(std::string_view raw) {
  std::string clean;
  for (std::size_t at = 0; at < raw.size();) {
    char32_t cp = 0;
    const std::size_t length = Decode(raw, at, cp);
    if (length == 0) {  // a stray byte is dropped like any other symbol
      ++at;
      continue;
    }
    if (cp == '.' || cp == '@' || cp == '_' || IsLetterOrDigit(cp)) clean.append(raw.substr(at, length));
    at += length;
  }
  // White space is never kept, so nothing is left to trim at the ends.
  return clean;
}

bool AccountText::IsWebAddress(std::string_view url) {
  auto starts = [&](std::string_view scheme) {
    return url.size() > scheme.size() &&
           std::equal(scheme.begin(), scheme.end(), url.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
  };
  return starts("http://") || starts("https://");
}

bool AccountText::OpenServerUrl(std::string_view url, std::string_view what) {
  if (!IsWebAddress(url)) {
    engine::Debug::LogError(std::string(what) + ": not a web address, not opened");
    return false;
  }
  engine::Platform::OpenURL(url);
  return true;
}

}  // namespace OrvaneTeam
