#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

enum class DependencyStatus { Available = 0, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                              UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating, UnavailableOther };
// The member name, as the platform prints it ("Available", "UnavailableMissing", ...).
const char* DependencyStatusName(DependencyStatus status);
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class ServiceTaskStatus { Created = 0, Running = 1, RanToCompletion = 2, Canceled = 3, Faulted = 4 };

using ConfigDefault = std::variant<bool, long long, double, std::string>;

// One key's value as the service holds it; `isSet` is false when the key has neither a value nor a default.
struct ConfigValue {
  bool isSet = false;
  std::string text;
  double DoubleValue() const;
  long long LongValue() const;
  bool BooleanValue() const;
  const std::string& StringValue() const { return text; }
};

// The remote-configuration service: in-code defaults, fetch, activate, typed reads.
class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetDefaults(std::map<std::string, ConfigDefault> defaults, std::function<void()> done) = 0;
  // `done(completed)`: completed is false when the fetch did not finish.
  virtual void Fetch(double cacheAgeSeconds, std::function<void(bool completed)> done) = 0;
  virtual LastFetchStatus lastFetchStatus() const = 0;
  virtual void Activate(std::function<void(bool changed)> done) = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  virtual void GetInstallationToken(bool forceRefresh, std::function<void(ServiceTaskStatus, std::string)> done) = 0;
};

// The local stand-in: remote values come from a JSON settings file (an object of key to value); with no file
// there is nothing to fetch and the fetch completes at once, successfully, with no values.
class LocalRemoteConfig : public IRemoteConfig {
 public:
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(std::map<std::string, ConfigDefault> defaults, std::function<void()> done) override;
  void Fetch(double cacheAgeSeconds, std::function<void(bool)> done) override;
  LastFetchStatus lastFetchStatus() const override { return lastFetch_; }
  void Activate(std::function<void(bool)> done) override;
  ConfigValue GetValue(const std::string& key) const override;
  void GetInstallationToken(bool forceRefresh, std::function<void(ServiceTaskStatus, std::string)> done) override;

  // Settings and test controls.
  void SetSettingsFile(std::string path) { settingsFile_ = std::move(path); }
  void SetRemoteValues(std::map<std::string, std::string> values) { staged_ = std::move(values); }
  void SetDependencyStatus(DependencyStatus status) { dependency_ = status; }
  void SetFetchFails(bool fails) { fetchFails_ = fails; }

 private:
  std::optional<std::string> settingsFile_;
  std::optional<std::map<std::string, std::string>> staged_;
  std::map<std::string, std::string> defaults_, fetched_, active_;
  DependencyStatus dependency_ = DependencyStatus::Available;
  LastFetchStatus lastFetch_ = LastFetchStatus::Pending;
  bool fetchFails_ = false;
};

class RemoteConfig {
 public:
  static IRemoteConfig& Get();
  static void Install(std::shared_ptr<IRemoteConfig> service);
};

}  // namespace engine
