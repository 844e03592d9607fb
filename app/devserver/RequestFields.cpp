/*
 * Reads single fields from a request's input, accepting the text forms that query and form fields
 * bring along with real JSON types. IntField, StringField and BoolField answer a missing or
 * unusable field with an empty or false value, while RequireInt builds on IntField and throws
 * instead.
 */
#include "devserver/RequestFields.h"

#include <exception>

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

// A field of the request as an integer: a JSON number or a decimal text (query and form fields are text).
std::optional<long long> IntField(const Json& input, const char* key) {
  if (!input.is_object()) return std::nullopt;
  const auto it = input.find(key);
  if (it == input.end()) return std::nullopt;
  if (it->is_number_integer()) return it->get<long long>();
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  if (it->is_string()) {
    const auto& text = it->get_ref<const std::string&>();
    // Eighteen characters always fit a long long, whose largest value has 19 digits.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::size_t used = 0;
    try {
      const long long value = std::stoll(text, &used);
      // stoll stops at the first character it can't use, so "12abc" gives 12 with only 2 of 5
      // characters used and is refused.
      if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

// Both bounds are inclusive. Callers rely on them when they narrow the result to int or use it as
// an index.
long long RequireInt(const Json& input, const char* key, long long min, long long max) {
  const auto value = IntField(input, key);
  if (!value) throw ApiError(wire::kBadRequest, std::string("Missing or invalid field: ") + key);
  if (*value < min || *value > max) throw ApiError(wire::kBadRequest, std::string("Field out of range: ") + key);
  return *value;
}

std::string StringField(const Json& input, const char* key) {
  if (!input.is_object()) return "";
  const auto it = input.find(key);
  if (it == input.end() || !it->is_string()) return "";
  return it->get<std::string>();
}

bool BoolField(const Json& input, const char* key) {
  if (!input.is_object()) return false;
  const auto it = input.find(key);
  if (it == input.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  // Only these two spellings count: the text "1" is false, though the number 1 is true.
  if (it->is_string()) return it->get<std::string>() == "true" || it->get<std::string>() == "True";
  if (it->is_number_integer()) return it->get<long long>() != 0;
  return false;
}

}  // namespace pallowin::devserver
