#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/services/RemoteConfig.h"
#include "engine/time/Task.h"

namespace Tessmor {

// Remote configuration and A/B variants over the platform's remote-configuration service: in-code defaults
// for every key the game reads, one fetch and activation per run, typed reads that fall back to the
// defaults until a fetch has been activated, and the list of campaigns that are on.
class ABService {
 public:
  using DefaultValue = engine::ConfigDefault;

  // Starts the chain: dependency check, defaults, fetch (cache age 0), activation; and the token request
  // beside it. Returns at once.
  static void Init();

  // T is float, std::string, int or bool. The service's value once a fetch has been activated, else the
  // key's in-code default; a key without a default logs an error and reads as T's zero value.
  template <class T>
  static T GetValue(const std::string& abKey);

  static bool IsFetchCompleted();
  static const std::string& EventCampaignIDs();
  static const std::string& EventVariants();

  // The steps of Init.
  static void InitializeRemoteConfig();
  static void GetToken();
  static engine::Task<void> FetchDataAsync();
  // `completed`: whether the fetch finished at all.
  static void FetchComplete(bool completed);

  // The in-code defaults, in table order.
  static const std::vector<std::pair<std::string, DefaultValue>>& DEFAULT_VALUES();
  static const std::vector<std::string>& CAMPAIGN_IDS();

  // The economy variant as configured (the template loader trims and upper-cases it).
  static std::string EconomyVariant();
  // Makes the content loader's A/B template group follow EconomyVariant().
  static void InstallDataLoaderVariant();
};

template <>
float ABService::GetValue<float>(const std::string& abKey);
template <>
std::string ABService::GetValue<std::string>(const std::string& abKey);
template <>
int ABService::GetValue<int>(const std::string& abKey);
template <>
bool ABService::GetValue<bool>(const std::string& abKey);

}  // namespace Tessmor
