#pragma once
#include <string>
#include <string_view>

namespace OrvaneTeam {

// Text rules shared by the account screens.
class AccountText {
 public:
  // Keeps letters and digits (any script), '.', '@' and '_', in their order, then trims white space at both
  // ends. For user names, display names and e-mail addresses; a password is never cleaned.
  static std::string CleanInput(std::string_view raw);
  // Whether an address from a server answer may be opened in the browser: http or https only.
  static bool IsWebAddress(std::string_view url);
  // Opens a server-given address when it is a web address; anything else is logged as `what` and not opened.
  static bool OpenServerUrl(std::string_view url, std::string_view what);
};

}  // namespace OrvaneTeam
