#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backend/Api/ApiTypes.h"
#include "engine/json/Json.h"

namespace OrvaneTeam {

// One entry of the request table: how a request kind is sent.
struct ApiConfigData {
  ApiTypes apiType = ApiTypes::None;
  ApiMethods apiMethod = ApiMethods::GET;
  std::string apiPath;
  std::vector<std::string> apiParams;
  std::string contentType;
};
ENGINE_JSON(ApiConfigData, apiType, apiMethod, apiPath, apiParams, contentType)

// The request table of the typed client (the text asset "ApiConfigs"). The root address is a setting: the
// asset's value unless SetApiRoot replaced it.
class ApiConfigs {
 public:
  std::string apiRoot;
  std::string APINeedCheck;
  float preventPostRequestTime = 0.5f;
  std::vector<ApiConfigData> apiConfigs;

  const std::string& ApiRoot() const { return apiRoot; }
  void SetApiRoot(std::string root);

  // The first entry for the kind, or null.
  const ApiConfigData* Find(ApiTypes type) const;

  // Reads the content asset "ApiConfigs"; an empty table (logged) when it is missing or unreadable.
  static std::shared_ptr<ApiConfigs> LoadFromContent();
};
ENGINE_JSON(ApiConfigs, apiRoot, APINeedCheck, preventPostRequestTime, apiConfigs)

}  // namespace OrvaneTeam
