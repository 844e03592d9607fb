#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/json/EnumNames.h"

namespace OrvaneTeam {

// The landscape of a run.
enum class EnvironmentType : int32_t { Village = 0, Port = 1, Desert = 2, Lake = 3 };
ENGINE_ENUM(EnvironmentType, Village, Port, Desert, Lake)

struct EnvironmentData {
  std::string WellcomeText;
  std::string mapIcon;  // sprite key
  std::string EnvironmentName;
};

// The landscape data asset (content asset "EnvironmentConfig"): the welcome line, map icon and name of each
// landscape.
class EnvironmentConfig {
 public:
  std::map<EnvironmentType, EnvironmentData> Data;

  const EnvironmentData* Find(EnvironmentType type) const;
  // Reads the asset from content; an empty config (logged) when it is missing or unreadable.
  static std::shared_ptr<EnvironmentConfig> LoadFromContent(const std::string& key = "EnvironmentConfig");
};

}  // namespace OrvaneTeam
