#include "devserver/ShopApi.h"

#include "devserver/RequestFields.h"

namespace pallowin::devserver {

using wire::ApiError;
using wire::Json;

Json ShopApi::ShopInfo(const ApiCall&) {
  Json data = Json::object();
  data["currencies"] = state_.Currencies();
  for (const char* key : {"chest", "chooseCount", "pityCount", "freeChests", "dailyPacks"}) {
    data[key] = state_.shop[key];
  }
  return wire::Success(std::move(data));
}

Json ShopApi::ShopBuyPack(const ApiCall& call) {
  const std::string productId = StringField(call.input, "productId");
  Json* pack = nullptr;
  for (auto& candidate : state_.shop["dailyPacks"]) {
    if (candidate.value("packId", "") == productId) pack = &candidate;
  }
  if (pack == nullptr) throw ApiError(wire::kNotFound, "No such pack: " + productId);
  if (!pack->value("isCanBuy", false)) throw ApiError(wire::kAlreadyDone, "The pack was already taken today");
  (*pack)["isCanBuy"] = false;
  state_.Credit("coin", 100);
  state_.Credit("energy", 10);
  Json data = Json::object();
  data["currencies"] = state_.Currencies();
  data["dailyPacks"] = state_.shop["dailyPacks"];
  data["energy"] = state_.Storage()["energy"];
  return wire::Success(std::move(data));
}

}  // namespace pallowin::devserver
