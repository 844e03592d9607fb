#pragma once
// The system's one JSON rule set (save file, content and wire). Include this header to map records and to
// parse or write them; it does not pull in nlohmann/json, which only the parser's source uses.
//
// Writing: compact, members in mapping order, nulls written, enums as numbers (or names per member), enum map
// keys as member names, dates as ISO 8601 with their kind, floats in their shortest round-trip form, big
// integers as bare numbers of their exact digits. Text is UTF-8: bytes that are not well-formed UTF-8 (a text cut
// inside a character) are written as U+FFFD, so whatever is written reads back.
// Reading: see JsonRecord.h for member matching and JsonCodec.h for the value rules. Any syntax error, type
// mismatch or number that does not fit its member fails the whole read; the target is then left unchanged.
#include <exception>
#include <string>
#include <string_view>

#include "engine/json/EnumNames.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonPolymorphic.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"
#include "engine/json/JsonWriter.h"

namespace engine::json {

// Converts a parsed document into `out`. On failure `out` is unchanged and `error` says where and why.
template <class T>
bool FromDom(const Value& dom, T& out, std::string& error) noexcept {
  try {
    T value{};
    ReadContext ctx;
    if (!ReadValue(dom, value, ctx)) {
      error = ctx.Message();
      return false;
    }
    if (!ctx.SkippedKeys().empty()) LogSkippedKeys(ctx);
    out = std::move(value);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  return false;
}

template <class T>
bool TryParse(std::string_view text, T& out, std::string& error) noexcept {
  try {
    Value dom;
    if (!TryParseDom(text, dom, error)) return false;
    return FromDom(dom, out, error);
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  return false;
}

template <class T>
bool TrySerialize(const T& value, std::string& out, std::string& error) noexcept {
  try {
    std::string text;
    Writer writer(text);
    WriteValue(writer, value);
    if (writer.Failed()) {
      error = writer.Error();
      return false;
    }
    out = std::move(text);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  return false;
}

// The document a value would be written as.
template <class T>
bool ToDom(const T& value, Value& out, std::string& error) noexcept {
  std::string text;
  return TrySerialize(value, text, error) && TryParseDom(text, out, error);
}

template <class T>
struct ParseResult {
  bool ok = false;
  T value{};
  std::string error;
  explicit operator bool() const { return ok; }
};

struct SerializeResult {
  bool ok = false;
  std::string text;
  std::string error;
  explicit operator bool() const { return ok; }
};

template <class T>
ParseResult<T> Parse(std::string_view text) noexcept {
  ParseResult<T> result;
  result.ok = TryParse(text, result.value, result.error);
  return result;
}

template <class T>
SerializeResult Serialize(const T& value) noexcept {
  SerializeResult result;
  result.ok = TrySerialize(value, result.text, result.error);
  return result;
}

}  // namespace engine::json
