#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "guild/GuildRecords.h"

namespace OrvaneTeam {

// A role tag: its text and the key of its background sprite.
struct MemberRoleData {
  std::string name;
  std::string bgTagImage;
};
ENGINE_JSON(MemberRoleData, name, bgTagImage)

// The role tags of the member rows (the data asset "MemberRoleConfig"); a role missing here leaves a row's tag
// as it was.
struct MemberRoleConfig {
  std::map<GuildRoleEnum, MemberRoleData> DictRoleConfig;

  const MemberRoleData* Find(GuildRoleEnum role) const {
    const auto it = DictRoleConfig.find(role);
    return it == DictRoleConfig.end() ? nullptr : &it->second;
  }
  // Reads the data asset; an empty table (logged) when it is missing or unreadable.
  static std::shared_ptr<MemberRoleConfig> LoadFromContent();
};
ENGINE_JSON(MemberRoleConfig, DictRoleConfig)

// The emblems of the guild list (the data asset "GuildIconConfigs"): emblem key to sprite key.
struct GuildIconConfigs {
  std::map<std::string, std::string> icons;

  static std::shared_ptr<GuildIconConfigs> LoadFromContent();
};
ENGINE_JSON(GuildIconConfigs, icons)

}  // namespace OrvaneTeam
