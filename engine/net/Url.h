#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Percent and form encoding of URL parts, and the origin of a URL.
class Url {
 public:
  // RFC 3986 percent-encoding of the UTF-8 bytes: only A-Z a-z 0-9 - . _ ~ stay as they are (space is %20).
  // Safe for a path segment and for a query key or value.
  static std::string Escape(std::string_view text);
  // application/x-www-form-urlencoded value: A-Z a-z 0-9 * - . _ stay, a space becomes '+', the rest %XX.
  static std::string FormEncode(std::string_view text);
  // "k1=v1&k2=v2" with both sides form-encoded, in the given order.
  static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
  // "scheme://host:port" in lower case with the scheme's default port filled in ("" when the URL has no
  // scheme and host). User information is dropped.
  static std::string Origin(std::string_view url);
  static bool SameOrigin(std::string_view a, std::string_view b);
  // True for an absolute http:// or https:// URL.
  static bool IsHttp(std::string_view url);
};

}  // namespace engine
