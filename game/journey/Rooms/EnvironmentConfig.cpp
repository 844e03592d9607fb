/*
 * Reads the landscape asset's JSON into file-shaped structs, then moves its rows into a map keyed
 * by landscape, which Find searches.
 */
#include "journey/Rooms/EnvironmentConfig.h"

#include <vector>

#include "engine/content/ContentStore.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {
namespace {
// One row of the asset. The member names double as JSON keys through ENGINE_JSON below, so
// renaming one changes the format that is read.
struct EnvironmentEntry {
  EnvironmentType type = EnvironmentType::Village;
  std::string WellcomeText;
  std::string mapIcon;
  std::string EnvironmentName;
};
struct EnvironmentFile {
  std::vector<EnvironmentEntry> Data;
};
ENGINE_JSON(EnvironmentEntry, type, WellcomeText, mapIcon, EnvironmentName)
ENGINE_JSON(EnvironmentFile, Data)
}  // namespace

const EnvironmentData* EnvironmentConfig::Find(EnvironmentType type) const {
  auto it = Data.find(type);
  // The pointer leads into the map itself, so it holds only while the config and that entry live.
  return it == Data.end() ? nullptr : &it->second;
}

std::shared_ptr<EnvironmentConfig> EnvironmentConfig::LoadFromContent(const std::string& key) {
  auto config = std::make_shared<EnvironmentConfig>();
  std::optional<std::string> text = engine::ContentStore::ReadAssetText(key);
  EnvironmentFile file;
  std::string error;
  if (!text || !engine::json::TryParse(*text, file, error)) {
    // When the asset is absent no parse has run, so error is empty and the message ends at the
    // key.
    engine::Debug::LogError("Cannot read the landscape asset " + key + (error.empty() ? "" : ": " + error));
    return config;
  }
  // emplace doesn't overwrite: if two rows name the same landscape, the first one stays.
  for (auto& e : file.Data)
    config->Data.emplace(e.type, EnvironmentData{std::move(e.WellcomeText), std::move(e.mapIcon),
                                                 std::move(e.EnvironmentName)});
  return config;
}

}  // namespace OrvaneTeam
