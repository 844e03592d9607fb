/*
 * Decides which of two cloud save copies to keep by parsing both and comparing their versions,
 * then their save counters. ChooseUnmerged reads the copies and settles missing data first, so
 * CompareVersions only sees versions that exist.
 */
#include "backend/Auth/CloudSaveConflict.h"

#include <memory>
#include <optional>
#include <string>

#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Parsers/JsonParser.h"

namespace Tessmor {

namespace {
// Null stands for a copy that cannot be used: empty, without the word "version", or not parseable.
std::shared_ptr<OrvaneTeam::PlayerStorageDataEntity> Read(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  const std::string text(bytes.begin(), bytes.end());
  // A plain text search ahead of the parser; it is also satisfied by a longer word such as
  // "versionSave".
  if (text.find("version") == std::string::npos) return nullptr;
  OrvaneTeam::JsonParser parser;
  std::shared_ptr<OrvaneTeam::PlayerStorageDataEntity> record;
  if (!parser.TryParse(text, record)) return nullptr;
  return record;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Numbers of any length: without leading zeros, the longer is the greater, then digit by digit.
int CompareNumbers(std::string_view a, std::string_view b) {
  while (a.size() > 1 && a.front() == '0') a.remove_prefix(1);
  while (b.size() > 1 && b.front() == '0') b.remove_prefix(1);
  // Comparing text instead of converting avoids overflow. "007" shrinks to "7" and is less than
  // "10" because it is shorter.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareComponent(std::string_view a, std::string_view b) {
  // If either side has a non-digit, both are compared as text, so "1b" comes after "1".
  if (AllDigits(a) && AllDigits(b)) return CompareNumbers(a, b);
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Cuts off the part before the first dot and advances `rest`: "1.10.2" gives "1" and leaves
// "10.2". Without a dot the whole text is returned and `rest` becomes empty, which ends the
// caller's loop.
std::string_view NextComponent(std::string_view& rest) {
  const auto dot = rest.find('.');
  std::string_view part = rest.substr(0, dot);
  rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  return part;
}
}  // namespace

int CloudSaveConflict::CompareVersions(std::string_view a, std::string_view b) {
  // Missing trailing components count as 0: "1.2" equals "1.2.0".
  while (!a.empty() || !b.empty()) {
    // For "1.10" and "1.9" the first parts tie and 10 beats 9, so the result is positive. Once one
    // side runs out it supplies "0" while the other continues.
    std::string_view pa = a.empty() ? std::string_view("0") : NextComponent(a);
    std::string_view pb = b.empty() ? std::string_view("0") : NextComponent(b);
    if (const int c = CompareComponent(pa, pb); c != 0) return c;
  }
  return 0;
}

bool CloudSaveConflict::ChooseUnmerged(const std::vector<std::uint8_t>& baseBytes,
                                       const std::vector<std::uint8_t>& unmergedBytes) {
  const auto base = Read(baseBytes);
  const auto unmerged = Read(unmergedBytes);
  // When neither copy is readable this returns false, so the base copy stays.
  if (!base) return unmerged != nullptr;
  if (!unmerged) return false;
  // The sign is that of the unmerged copy relative to the base: positive means the unmerged one is
  // later.
  const int order = [&] {
    if (!base->version && !unmerged->version) return 0;
    if (!unmerged->version) return -1;
    if (!base->version) return 1;
    return CompareVersions(*unmerged->version, *base->version);
  }();
  if (order != 0) return order > 0;
  // Strictly greater, so equal counters keep the base. With equal versions, a counter of 8 against
  // a base of 7 accepts the unmerged copy.
  return unmerged->versionSave > base->versionSave;
}

}  // namespace Tessmor
