/*
 * Reads two lookup tables, role tags and emblem sprites, from JSON data assets through one shared
 * template.
 */
#include "guild/MemberRoleConfig.h"

#include "engine/content/ContentStore.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {
namespace {

// A parse that fails midway may have filled part of the table, so it is reset to empty; callers
// get a table, never null.
template <class T>
std::shared_ptr<T> LoadAsset(const char* key) {
  auto table = std::make_shared<T>();
  const auto text = engine::ContentStore::ReadAssetText(key);
  std::string error;
  if (!text || !engine::json::TryParse(*text, *table, error)) {
    engine::Debug::LogError(std::string("The data asset \"") + key + "\" is missing or unreadable " + error);
    *table = T{};
  }
  return table;
}

}  // namespace

std::shared_ptr<MemberRoleConfig> MemberRoleConfig::LoadFromContent() { return LoadAsset<MemberRoleConfig>("MemberRoleConfig"); }

std::shared_ptr<GuildIconConfigs> GuildIconConfigs::LoadFromContent() { return LoadAsset<GuildIconConfigs>("GuildIconConfigs"); }

}  // namespace OrvaneTeam
