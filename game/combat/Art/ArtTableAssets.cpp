/*
 * Keeps one process-wide cache of loaded art tables, keyed by type name plus asset key.
 */
#include "combat/Art/ArtTableAssets.h"

#include <map>

#include "engine/core/StaticRegistry.h"

namespace OrvaneTeam {

namespace {

std::map<std::pair<std::string, std::string>, std::shared_ptr<void>>& Tables() {
  static std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> tables;
  return tables;
}

engine::StaticResetHook resetHook{[] { Tables().clear(); }};

}  // namespace

// A new slot starts null, which Get takes as not loaded; a failed load leaves it null, so the next
// Get tries again.
std::shared_ptr<void>& ArtTableAssets::Slot(std::string_view type, std::string_view key) {
  return Tables()[{std::string(type), std::string(key)}];
}

std::string ArtTableAssets::KeyOf(const void* table) {
  // Failed loads leave null slots, so a null table would otherwise match one of them and get its
  // key.
  if (!table) return {};
  for (const auto& [id, slot] : Tables())
    if (slot.get() == table) return id.second;
  return {};
}

}  // namespace OrvaneTeam
