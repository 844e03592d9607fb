/*
 * Values pass through three maps: Fetch fills fetched_, Activate copies that to active_, and
 * GetValue looks in active_ before defaults_. The maps change during the call itself, but
 * completions go through PostToMainThread and so arrive in a later frame. Fetched values therefore
 * stay invisible to readers until Activate is called.
 */
#include "engine/services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/services/MainThread.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {
std::shared_ptr<IRemoteConfig>& Installed() {
  static std::shared_ptr<IRemoteConfig> service;
  return service;
}
StaticResetHook resetHook{[] { Installed().reset(); }};

// Typed defaults become the same text form that fetched values have: true gives "true", 5 gives
// "5", and a string is kept without JSON quotes.
std::string ToText(const ConfigDefault& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, std::string>) return v;
        else return nlohmann::json(v).dump();
      },
      value);
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  using D = DependencyStatus;
  switch (status) {
    case D::Available: return "Available";
    case D::UnavailableDisabled: return "UnavailableDisabled";
    case D::UnavailableInvalid: return "UnavailableInvalid";
    case D::UnavailableMissing: return "UnavailableMissing";
    case D::UnavailablePermission: return "UnavailablePermission";
    case D::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case D::UnavailableUpdating: return "UnavailableUpdating";
    case D::UnavailableOther: return "UnavailableOther";
  }
  return "Unknown";
}

// Text that does not start with a number gives 0, and trailing text is ignored, so "1.5x" reads as
// 1.5.
double ConfigValue::DoubleValue() const { return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr); }
// Parsing stops at the first non-digit, so "3.7" reads as 3; values out of range clamp to the
// limits of long long.
long long ConfigValue::LongValue() const { return text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10); }
bool ConfigValue::BooleanValue() const { return text == "true" || text == "True" || text == "1"; }

void LocalRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // The status is copied now, so a later SetDependencyStatus does not alter an answer already
  // queued.
  PostToMainThread([status = dependency_, done = std::move(done)] {
    if (done) done(status);
  });
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, ConfigDefault> defaults, std::function<void()> done) {
  // Each call replaces the whole set; keys from an earlier call do not survive.
  defaults_.clear();
  for (auto& [key, value] : defaults) defaults_[key] = ToText(value);
  PostToMainThread([done = std::move(done)] {
    if (done) done();
  });
}

void LocalRemoteConfig::Fetch(double, std::function<void(bool)> done) {
  // A failing fetch leaves fetched_ alone, so Activate would still apply the values of the fetch
  // before it.
  if (fetchFails_) {
    lastFetch_ = LastFetchStatus::Failure;
  } else {
    fetched_.clear();
    // Staged values win over the settings file, even when the staged map is empty.
    if (staged_) {
      fetched_ = *staged_;
    } else if (settingsFile_) {
      auto read = Storage::ReadText(*settingsFile_);
      if (read.text) {
        // With exceptions turned off, malformed text yields a discarded value, which is not an
        // object and so lands in the error branch.
        auto doc = nlohmann::json::parse(*read.text, nullptr, false);
        if (doc.is_object()) {
          // Other types are kept as their JSON text: {"a": 5, "b": true} gives "5" and "true".
          for (auto& [key, value] : doc.items()) fetched_[key] = value.is_string() ? value.get<std::string>() : value.dump();
        } else {
          Debug::LogError("Remote configuration settings are not a JSON object: " + *settingsFile_);
        }
      }
    }
    lastFetch_ = LastFetchStatus::Success;
  }
  // Completed is true after a failure as well; callers tell the two apart through
  // lastFetchStatus().
  PostToMainThread([done = std::move(done)] {
    if (done) done(true);
  });
}

void LocalRemoteConfig::Activate(std::function<void(bool)> done) {
  // Compared before the copy, so a second Activate with no new fetch between reports false.
  bool changed = active_ != fetched_;
  active_ = fetched_;
  PostToMainThread([changed, done = std::move(done)] {
    if (done) done(changed);
  });
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {true, it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {true, it->second};
  return {};
}

void LocalRemoteConfig::GetInstallationToken(bool, std::function<void(ServiceTaskStatus, std::string)> done) {
  PostToMainThread([done = std::move(done)] {
    if (done) done(ServiceTaskStatus::RanToCompletion, "local-installation-token");
  });
}

IRemoteConfig& RemoteConfig::Get() {
  auto& installed = Installed();
  if (!installed) installed = std::make_shared<LocalRemoteConfig>();
  return *installed;
}

// Installing a null pointer makes the next Get create a fresh local service.
void RemoteConfig::Install(std::shared_ptr<IRemoteConfig> service) { Installed() = std::move(service); }

}  // namespace engine
