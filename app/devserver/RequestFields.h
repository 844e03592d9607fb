#pragma once

#include "devserver/Wire.h"

#include <optional>
#include <string>

// The fields of a request's input: a JSON body, or an object of query and form fields whose values are text.
namespace pallowin::devserver {

// A field as an integer: a JSON number, a boolean or a decimal text.
std::optional<long long> IntField(const wire::Json& input, const char* key);
// IntField within min..max; throws ApiError 40000 otherwise.
long long RequireInt(const wire::Json& input, const char* key, long long min, long long max);
// A text field, "" when absent or not text.
std::string StringField(const wire::Json& input, const char* key);
// A boolean field: true, "true", "True" or a non-zero number.
bool BoolField(const wire::Json& input, const char* key);

}  // namespace pallowin::devserver
