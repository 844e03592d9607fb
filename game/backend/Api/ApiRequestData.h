#pragma once
#include <memory>
#include <optional>
#include <string>

#include "backend/Api/ApiConfigs.h"
#include "foundation/Data/OrderedMap.h"

namespace OrvaneTeam {

// Text fields in the order they were added. Copies share one map, so fields added to a copy of a request
// reach the request that is sent.
class ApiFields {
 public:
  using Map = OrderedMap<std::string, std::string>;
  ApiFields() : map_(std::make_shared<Map>()) {}

  // Adds the field, or replaces its value in place.
  void Add(const std::string& key, std::string value) { map_->insert_or_assign(key, std::move(value)); }
  const std::string* Find(const std::string& key) const { return map_->TryGet(key); }
  std::size_t size() const { return map_->size(); }
  bool empty() const { return map_->empty(); }
  Map::const_iterator begin() const { return std::as_const(*map_).begin(); }
  Map::const_iterator end() const { return std::as_const(*map_).end(); }

 private:
  std::shared_ptr<Map> map_;
};

// A typed request, built from the request table by CreateApiRequest.
struct ApiRequestData {
  ApiFields parameters;  // query fields of a GET, form fields of a POST without body
  ApiFields headers;     // extra request headers
  std::optional<std::string> requestBodyData;
  ApiConfigData configData;
  std::string Uri;
  std::string authenToken;  // the bearer at the time of building; never logged
  std::string contentType;
  bool isValid = false;
};

}  // namespace OrvaneTeam
