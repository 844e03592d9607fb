/*
 * Brings up remote configuration through a chain of callbacks and answers typed reads at any point
 * along it. Init checks dependencies, then sets the defaults, fetches and activates, each step
 * starting the next only on success. Until activation sets fetchCompleted, GetValue answers from
 * the in-code table; afterwards it asks the service first and uses the table for keys the service
 * has not set. Activation also rebuilds the two campaign strings. The state is static, and a
 * generation number carried by the chain's callbacks keeps a chain from before a reset from
 * writing into the new state.
 */
#include "backend/ABTest/ABService.h"

#include <fmt/format.h>

#include <map>
#include <memory>

#include "backend/ABTest/ABCampaignConstructPrice.h"
#include "backend/ABTest/ABKey.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/time/Routine.h"
#include "foundation/Loaders/DataLoader.h"

namespace Tessmor {
namespace {

struct State {
  bool isRemoteConfigInitialized = false;
  bool fetchCompleted = false;
  std::string eventCampaignIDs;
  std::string eventVariants;
};

State& S() {
  static State state;
  return state;
}
// Completions of a chain started before a reset belong to another run and are dropped.
int& Generation() {
  // Kept outside State, so clearing State does not set the count back; otherwise the number held
  // by an old callback could match again.
  static int generation = 0;
  return generation;
}
const engine::StaticResetHook kResetHook{[] {
  S() = State{};
  ++Generation();
}};


const char* FetchStatusName(engine::LastFetchStatus status) {
  switch (status) {
    case engine::LastFetchStatus::Success: return "Success";
    case engine::LastFetchStatus::Failure: return "Failure";
    case engine::LastFetchStatus::Pending: return "Pending";
  }
  return "Unknown";
}

const char* TaskStatusName(engine::ServiceTaskStatus status) {
  using T = engine::ServiceTaskStatus;
  switch (status) {
    case T::Created: return "Created";
    case T::Running: return "Running";
    case T::RanToCompletion: return "RanToCompletion";
    case T::Canceled: return "Canceled";
    case T::Faulted: return "Faulted";
  }
  return "Unknown";
}

// Returns null for a key without a default. The pointer leads into the static table, so it stays
// valid after the call.
const ABService::DefaultValue* FindDefault(const std::string& key) {
  for (auto& [k, v] : ABService::DEFAULT_VALUES())
    if (k == key) return &v;
  return nullptr;
}

// Stored must be the very type held in the table, as std::get_if does not convert: GetValue<float>
// therefore looks for a double and casts it afterwards. A missing key and a type mismatch both log
// an error and give T{}, so a wrong read shows up as 0, false or an empty text rather than an
// exception.
template <class T, class Stored>
T ReadDefault(const std::string& abKey) {
  const ABService::DefaultValue* value = FindDefault(abKey);
  if (value == nullptr) {
    engine::Debug::LogError("ABService | GetValue " + abKey + " fail! Default value not found!");
    return T{};
  }
  if (const Stored* typed = std::get_if<Stored>(value)) return static_cast<T>(*typed);
  engine::Debug::LogError("ABService | GetValue " + abKey + " fail! The default value has another type.");
  return T{};
}

// The service's value, when a fetch has been activated and the service has one for the key.
std::optional<engine::ConfigValue> ReadRemote(const std::string& abKey) {
  if (!S().fetchCompleted) return std::nullopt;
  engine::ConfigValue value = engine::RemoteConfig::Get().GetValue(abKey);
  // Without this check a key the service has no value for would be read from an unset value
  // instead of from the in-code default.
  if (!value.isSet) return std::nullopt;
  return value;
}

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Keeps the two strings in step: the nth variant belongs to the nth campaign ID. It starts from
// empty strings, so running it again does not add entries twice.
void RebuildCampaignLists() {
  auto& s = S();
  s.eventCampaignIDs.clear();
  s.eventVariants.clear();
  bool first = true;
  for (const std::string& key : ABService::CAMPAIGN_IDS()) {
    // The economy campaign counts as on by its _variable key; the other campaigns use their own
    // _id key as the switch.
    const bool on = key == ABKey::ECON_28112024_ID ? ABService::GetValue<bool>(ABKey::ECON_28112024_VARIABLE)
                                                   : ABService::GetValue<bool>(key);
    if (!on) continue;
    // The separator depends on a flag and not on the text being empty, because a variant may be
    // empty. With the sample campaign on without a variant and the economy campaign on with B, the
    // variants read ",B" and still line up with the two IDs.
    if (!first) {
      s.eventCampaignIDs += ",";
      s.eventVariants += ",";
    }
    first = false;
    s.eventCampaignIDs += key;
    s.eventVariants += ABService::GetValue<std::string>(ReplaceAll(key, "_id", "_variant"));
  }
}

// Shared by the fetch callback and the waiting coroutine; done says the callback has run,
// completed carries its result.
struct FetchWait {
  bool done = false;
  bool completed = false;
};

}  // namespace

// The same table feeds the service's defaults and ReadDefault, so both start from equal values.
// The stored type matters: rates are written as 1.0 to be doubles and texts as std::string,
// because reads match the type exactly.
const std::vector<std::pair<std::string, ABService::DefaultValue>>& ABService::DEFAULT_VALUES() {
  static const std::vector<std::pair<std::string, DefaultValue>> values{
      {ABKey::SAMPLE_0724_ID, false},
      {ABKey::SAMPLE_0724_VARIANT, std::string()},
      {ABKey::SAMPLE_0724_PARAM_0, 1.0},
      {ABKey::SAMPLE_0724_PARAM_1, 1.0},
      {ABKey::CONSTRUCT_PIRCE_0824_ID, false},
      {ABKey::CONSTRUCT_PIRCE_0824_VARIANT, std::string()},
      {ABKey::CONSTRUCT_PIRCE_0824_PARAM_BUILD_COIN, 1.0},
      {ABKey::CONSTRUCT_PIRCE_0824_PARAM_UPGRADE_COIN, 1.0},
      {ABKey::CONSTRUCT_PIRCE_0824_PARAM_UPGRADE_GEM, 1.0},
      {ABKey::ECON_28112024_ID, false},
      {ABKey::ECON_28112024_VARIANT, std::string("A")},
      {ABKey::ECON_28112024_VARIABLE, false},
  };
  return values;
}

const std::vector<std::string>& ABService::CAMPAIGN_IDS() {
  static const std::vector<std::string> ids{ABKey::SAMPLE_0724_ID, ABKey::CONSTRUCT_PIRCE_0824_ID,
                                            ABKey::ECON_28112024_ID};
  return ids;
}

bool ABService::IsFetchCompleted() { return S().fetchCompleted; }
const std::string& ABService::EventCampaignIDs() { return S().eventCampaignIDs; }
const std::string& ABService::EventVariants() { return S().eventVariants; }

template <>
float ABService::GetValue<float>(const std::string& abKey) {
  if (auto remote = ReadRemote(abKey)) return static_cast<float>(remote->DoubleValue());
  return ReadDefault<float, double>(abKey);
}

template <>
std::string ABService::GetValue<std::string>(const std::string& abKey) {
  if (auto remote = ReadRemote(abKey)) return remote->StringValue();
  return ReadDefault<std::string, std::string>(abKey);
}

// Looks for a long long default. The table holds only bool, double and text entries, so without a
// remote value an int read logs an error and gives 0.
template <>
int ABService::GetValue<int>(const std::string& abKey) {
  if (auto remote = ReadRemote(abKey)) return static_cast<int>(remote->LongValue());
  return ReadDefault<int, long long>(abKey);
}

template <>
bool ABService::GetValue<bool>(const std::string& abKey) {
  if (auto remote = ReadRemote(abKey)) return remote->BooleanValue();
  return ReadDefault<bool, bool>(abKey);
}

void ABService::Init() {
  engine::Debug::Log("ABService | Init");
  const int generation = Generation();
  engine::RemoteConfig::Get().CheckAndFixDependencies([generation](engine::DependencyStatus status) {
    if (generation != Generation()) return;
    // Stopping here leaves fetchCompleted false, so the game keeps running on the in-code
    // defaults.
    if (status != engine::DependencyStatus::Available) {
      engine::Debug::LogError(
          fmt::format("ABService | Init | Could not resolve all remote config dependencies: {}", engine::DependencyStatusName(status)));
      return;
    }
    InitializeRemoteConfig();
    GetToken();
  });
}

void ABService::InitializeRemoteConfig() {
  std::map<std::string, DefaultValue> defaults(DEFAULT_VALUES().begin(), DEFAULT_VALUES().end());
  const int generation = Generation();
  // The fetch starts only from this callback, once the defaults are in place. The task is let go
  // with Forget, as its outcome reaches the rest through State.
  engine::RemoteConfig::Get().SetDefaults(std::move(defaults), [generation] {
    if (generation != Generation()) return;
    engine::Debug::Log("RemoteConfig configured and ready!");
    S().isRemoteConfigInitialized = true;
    Forget(FetchDataAsync());
  });
}

void ABService::GetToken() {
  engine::Debug::Log("ABService | GetToken");
  // The token is only asked for; it is neither logged nor kept.
  engine::RemoteConfig::Get().GetInstallationToken(true, [](engine::ServiceTaskStatus status, const std::string&) {
    engine::Debug::Log(fmt::format("ABService | GetToken | taskStatus: {}", TaskStatusName(status)));
  });
}

engine::Task<void> ABService::FetchDataAsync() {
  const int generation = Generation();
  // Held by shared_ptr because the callback and the coroutine each need it and either may finish
  // first.
  auto wait = std::make_shared<FetchWait>();
  engine::RemoteConfig::Get().Fetch(0.0, [wait](bool completed) {
    wait->done = true;
    wait->completed = completed;
  });
  engine::WaitUntil fetched{[wait] { return wait->done; }};
  co_await fetched;
  // A reset may have happened during the wait, so the generation is compared again before anything
  // is written.
  if (generation != Generation()) co_return;
  FetchComplete(wait->completed);
}

// Two separate failures end the chain here: a fetch that did not finish, and one that finished
// with a status other than Success. Either way values are not activated and reads stay on the
// defaults.
void ABService::FetchComplete(bool completed) {
  if (!completed) {
    engine::Debug::LogError("Retrieval hasn't finished.");
    return;
  }
  auto& service = engine::RemoteConfig::Get();
  const engine::LastFetchStatus status = service.lastFetchStatus();
  if (status != engine::LastFetchStatus::Success) {
    engine::Debug::LogError(
        fmt::format("{0} was unsuccessful\n{1}: {2}", "FetchComplete", "LastFetchStatus", FetchStatusName(status)));
    return;
  }
  const int generation = Generation();
  service.Activate([generation](bool) {
    if (generation != Generation()) return;
    // Must come before the log and the rebuild below: both read through GetValue, which would
    // otherwise still answer with the in-code defaults.
    S().fetchCompleted = true;
    engine::Debug::Log(fmt::format("ABService | FetchComplete | build_price_coin {0} | upgrade_price_coin {1} | upgrade_price_gem {2}",
                                   GetValue<float>(ABKey::CONSTRUCT_PIRCE_0824_PARAM_BUILD_COIN),
                                   GetValue<float>(ABKey::CONSTRUCT_PIRCE_0824_PARAM_UPGRADE_COIN),
                                   GetValue<float>(ABKey::CONSTRUCT_PIRCE_0824_PARAM_UPGRADE_GEM)));
    engine::Debug::Log("ABService | FetchComplete | AB_GROUP: " + EconomyVariant());
    RebuildCampaignLists();
  });
}

std::string ABService::EconomyVariant() { return GetValue<std::string>(ABKey::ECON_28112024_VARIANT); }

// The provider reads the variant on each call, so it gives "A" before activation and the
// configured value after it, without being installed again.
void ABService::InstallDataLoaderVariant() { OrvaneTeam::DataLoader::SetABVariantProvider([] { return EconomyVariant(); }); }

}  // namespace Tessmor
