#pragma once
// Turns any mapped record into JSON text and back without throwing. One value per use: ErrorMessage holds the
// last failure of this parser.
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace OrvaneTeam {

class JsonParser {
 public:
  std::string ErrorMessage;

  // Sets `result` to T's empty value, then reads the text. A blank text or a text holding only null gives
  // true and leaves that empty value (an optional or pointer stays empty). On failure: ErrorMessage is set,
  // "Error parse <message>" is logged, false.
  template <class T>
  bool TryParse(std::string_view jsonText, T& result);

  // Writes `data`; on failure ErrorMessage is set and false is returned (nothing is logged).
  template <class T>
  bool TrySerialize(const T& data, std::string& json);

  // True when the text is blank or only the literal null: it parses, but carries no record.
  static bool HoldsNoValue(std::string_view jsonText);

 private:
  void ReportParseError(std::string message);
};

template <class T>
bool JsonParser::TryParse(std::string_view jsonText, T& result) {
  result = T{};
  ErrorMessage.clear();
  if (HoldsNoValue(jsonText)) return true;
  std::string error;
  if (engine::json::TryParse(jsonText, result, error)) return true;
  result = T{};
  ReportParseError(std::move(error));
  return false;
}

template <class T>
bool JsonParser::TrySerialize(const T& data, std::string& json) {
  json.clear();
  ErrorMessage.clear();
  std::string error;
  if (engine::json::TrySerialize(data, json, error)) return true;
  json.clear();
  ErrorMessage = std::move(error);
  return false;
}

}  // namespace OrvaneTeam
