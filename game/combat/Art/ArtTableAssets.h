#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/ContentStore.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

// The art tables of the content, by asset key: one shared table per key, so the dictionary a table builds on
// its first lookup serves every card that refers to it.
class ArtTableAssets {
 public:
  // The table under `key`, or none (logged) when it is missing or unreadable.
  template <class Table>
  static std::shared_ptr<Table> Get(std::string_view key) {
    std::shared_ptr<void>& slot = Slot(typeid(Table).name(), key);
    if (slot) return std::static_pointer_cast<Table>(slot);
    auto text = engine::ContentStore::ReadAssetText(key);
    if (!text) {
      engine::Debug::LogError("Missing art table " + std::string(key));
      return nullptr;
    }
    auto table = std::make_shared<Table>();
    std::string error;
    if (!engine::json::TryParse(*text, *table, error)) {
      engine::Debug::LogError("Error parse art table " + std::string(key) + ": " + error);
      return nullptr;
    }
    slot = table;
    return table;
  }
  // The key a table was loaded under; empty for a table made in code.
  static std::string KeyOf(const void* table);

 private:
  static std::shared_ptr<void>& Slot(std::string_view type, std::string_view key);
};

}  // namespace OrvaneTeam
