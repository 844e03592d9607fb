/*
 * Encodes text for URLs and form bodies byte by byte, and reduces a URL to a comparable origin
 * string. EncodeForm builds on FormEncode, and SameOrigin compares two results of Origin. Nothing
 * here keeps state, and malformed input gives an empty string or false, not an exception.
 */
#include "engine/net/Url.h"

#include <cctype>

namespace engine {
namespace {
constexpr char kHex[] = "0123456789ABCDEF";

// Tests ASCII ranges directly, so the locale has no say and bytes above 127 get escaped.
bool IsAlnum(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Writes the high four bits, then the low four: '/' is 0x2F and becomes "%2F".
void AppendEscaped(std::string& out, unsigned char c) {
  out.push_back('%');
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 0xF]);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters because tolower is undefined for negative char values.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string Url::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(ch);
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

// Differs from Escape in three characters: "a b~*" becomes "a+b%7E*" here and "a%20b~%2A" there.
std::string Url::FormEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsAlnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      AppendEscaped(out, c);
    }
  }
  return out;
}

std::string Url::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [key, value] : fields) {
    // Each field adds at least its '=', so out is empty only before the first one, even if keys
    // and values are empty.
    if (!out.empty()) out.push_back('&');
    out += FormEncode(key);
    out.push_back('=');
    out += FormEncode(value);
  }
  return out;
}

std::string Url::Origin(std::string_view url) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) return {};
  const std::string scheme = Lower(url.substr(0, schemeEnd));
  std::string_view rest = url.substr(schemeEnd + 3);
  // Cutting at the path, query or fragment first keeps an '@' or ':' further on from being taken
  // for user information or a port.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // Uses the last '@', so user information that itself contains one is dropped whole.
  if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  if (rest.empty()) return {};
  std::string_view host = rest;
  std::string_view port;
  if (rest.front() == '[') {  // IPv6 literal
    const auto close = rest.find(']');
    if (close == std::string_view::npos) return {};
    // The brackets stay in the host, because the colons between them belong to the address.
    host = rest.substr(0, close + 1);
    if (close + 1 < rest.size() && rest[close + 1] == ':') port = rest.substr(close + 2);
  } else if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
  }
  std::string portText(port);
  // An absent port and an empty one, as in "host:", both get the default; with other schemes the
  // port is left out.
  if (portText.empty()) {
    if (scheme == "http") portText = "80";
    else if (scheme == "https") portText = "443";
  }
  return scheme + "://" + Lower(host) + (portText.empty() ? "" : ":" + portText);
}

bool Url::SameOrigin(std::string_view a, std::string_view b) {
  const std::string origin = Origin(a);
  // Without the empty check, two malformed URLs would count as the same origin.
  return !origin.empty() && origin == Origin(b);
}

bool Url::IsHttp(std::string_view url) {
  const std::string lower = Lower(url.substr(0, 8));
  return (lower.rfind("http://", 0) == 0 && url.size() > 7) || (lower.rfind("https://", 0) == 0 && url.size() > 8);
}

}  // namespace engine
