#pragma once
// What every fuzz target checks once its input has been read: nothing that was read may fail to write, and what
// is written must read back to the same text. A failed check aborts, which libFuzzer reports as a finding.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace pallowin::fuzz {

[[noreturn]] inline void Fail(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "\n==fuzz check failed== %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// True when the text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsWellFormedUtf8(std::string_view text);

// Writes `value`, reads the text back into a fresh T and writes that again: both texts must be equal.
template <class T>
void CheckRoundTrip(const T& value, std::string_view what) {
  std::string first;
  std::string error;
  if (!engine::json::TrySerialize(value, first, error)) Fail(what, "a value that was read cannot be written: " + error);
  if (!IsWellFormedUtf8(first)) Fail(what, "written text is not well-formed UTF-8:\n" + first);
  T again{};
  if (!engine::json::TryParse(first, again, error)) Fail(what, "written text does not read back: " + error + "\n" + first);
  std::string second;
  if (!engine::json::TrySerialize(again, second, error)) Fail(what, "read-back value cannot be written: " + error);
  if (first != second) Fail(what, "read-back value writes differently:\n" + first + "\n" + second);
}

}  // namespace pallowin::fuzz
