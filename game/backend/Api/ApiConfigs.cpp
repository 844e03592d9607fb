/*
 * Loads the request table from content and looks up entries in it. Loading returns an object even
 * on failure, so callers get an empty table rather than null.
 */
#include "backend/Api/ApiConfigs.h"

#include <fmt/format.h>

#include "engine/content/ContentStore.h"
#include "engine/log/Debug.h"

namespace OrvaneTeam {

// "a/b//" becomes "a/b"; a root made of slashes alone becomes empty.
void ApiConfigs::SetApiRoot(std::string root) {
  while (!root.empty() && root.back() == '/') root.pop_back();
  apiRoot = std::move(root);
}

// The pointer refers into apiConfigs and is invalidated when that vector is reallocated or
// replaced.
const ApiConfigData* ApiConfigs::Find(ApiTypes type) const {
  for (const auto& entry : apiConfigs) {
    if (entry.apiType == type) return &entry;
  }
  return nullptr;
}

std::shared_ptr<ApiConfigs> ApiConfigs::LoadFromContent() {
  auto configs = std::make_shared<ApiConfigs>();
  const auto text = engine::ContentStore::ReadText("ApiConfigs");
  if (!text) {
    engine::Debug::LogError("ApiConfigs: the request table \"ApiConfigs\" is missing");
    return configs;
  }
  // A failed parse may have filled some fields already, so the object is reset and no half-read
  // table is returned.
  std::string error;
  if (!engine::json::TryParse(*text, *configs, error)) {
    engine::Debug::LogError(fmt::format("ApiConfigs: the request table is unreadable: {}", error));
    *configs = ApiConfigs{};
  }
  return configs;
}

}  // namespace OrvaneTeam
