#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 checks for texts that arrive from outside: the state file and every reply must stay valid JSON.
namespace pallowin::devserver::utf8 {

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points above U+10FFFF).
bool IsValid(std::string_view text);
// The number of code points of well-formed `text`.
std::size_t Length(std::string_view text);
// The first `count` code points of well-formed `text`.
std::string Prefix(std::string_view text, std::size_t count);

}  // namespace pallowin::devserver::utf8
