/*
 * Holds the parser's non-template helpers: one spots text that carries no record, the other stores
 * and logs a failure.
 */
#include "foundation/Parsers/JsonParser.h"

#include <cctype>

#include "engine/log/Debug.h"

namespace OrvaneTeam {

// Only the view shrinks, so nothing is copied; " null " counts, "nullable" does not.
bool JsonParser::HoldsNoValue(std::string_view jsonText) {
  while (!jsonText.empty() && std::isspace(static_cast<unsigned char>(jsonText.front()))) jsonText.remove_prefix(1);
  while (!jsonText.empty() && std::isspace(static_cast<unsigned char>(jsonText.back()))) jsonText.remove_suffix(1);
  return jsonText.empty() || jsonText == "null";
}

void JsonParser::ReportParseError(std::string message) {
  ErrorMessage = std::move(message);
  engine::Debug::LogError("Error parse " + ErrorMessage);
}

}  // namespace OrvaneTeam
