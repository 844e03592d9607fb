/*
 * Builds the game's analytics events and hands them to the sinks found among the manager's child
 * components. The tracking methods start from GetDefaultEventParam, add their own values through
 * AddEventParam and finish in SendEvent. Play time, install time, first app version and app start
 * live in Prefs and outlast a run, while region and device model sit in static state that can be
 * overridden until a static reset. Awake must have run on the singleton instance before events
 * reach a sink.
 */
#include "backend/Analystic/AnalyticsManager.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/TypeName.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "foundation/Data/PlayerData.h"

namespace Tessmor {
namespace {

// These names are the keys of values already stored on players' devices; under a changed name the
// old value is no longer found, and installDt, for one, would stamp a new install time.
constexpr const char* kPlayTimeKey = "play_time";
constexpr const char* kInstallDtKey = "install_dt";
constexpr const char* kMinAppVersionKey = "min_app_version";
constexpr const char* kAppStartKey = "app_start";

// "en_US.UTF-8" -> "US".
std::string RegionFromEnvironment() {
  const char* lang = std::getenv("LANG");
  std::string text = lang != nullptr ? lang : "";
  const auto underscore = text.find('_');
  // Two characters must follow the underscore. "en_US" has the underscore at 2 and size 5, so 2 +
  // 3 fits and gives "US"; a shorter text, or one without an underscore such as "C", falls back to
  // "US".
  if (underscore == std::string::npos || underscore + 3 > text.size()) return "US";
  return text.substr(underscore + 1, 2);
}

std::string ModelFromSystem() {
  utsname name{};
  if (uname(&name) != 0) return "Unknown";
  return std::string(name.sysname) + " " + name.machine;
}

// The member initializers query the system, so each new Device reads it afresh; the reset hook
// relies on this to drop values set by hand.
struct Device {
  std::string region = RegionFromEnvironment();
  std::string model = ModelFromSystem();
};
Device& D() {
  static Device device;
  return device;
}
const engine::StaticResetHook kResetHook{[] { D() = Device{}; }};

const char* PlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case engine::RuntimePlatform::Android: return "Android";
    case engine::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
  }
  return "Unknown";
}

// Empty until both the stored data and its profile exist, so events can be sent before the player
// data has loaded.
std::string UserId() {
  const auto& state = OrvaneTeam::PlayerData::storageData;
  if (!state || !state->profile) return "";
  return state->profile->userId;
}

}  // namespace

// The first value wins: a second one for the same key is logged and dropped. Event methods
// therefore cannot replace a default parameter by adding it again, not even one that is set to an
// empty text.
void AddEventParam(EventValues& values, const std::string& key, const std::string& value) {
  if (values.contains(key)) {
    engine::Debug::LogError("AnalyticsManager | the parameter " + key + " is already set");
    return;
  }
  values.insert_or_assign(key, value);
}

void AnalyticsManager::Awake() {
  SingletonMonoDontDestroy<AnalyticsManager>::Awake();
  // A duplicate manager stops here and gathers no sinks, so its SendEvent reaches nobody.
  if (!IsTheInstance()) return;
  analytics.clear();
  for (IAnalytics* sink : gameObject().GetComponentsInChildren<IAnalytics>(false)) analytics.emplace_back(sink);
}

void AnalyticsManager::SendEvent(const std::string& eventName, const EventValues& eventValues) {
  for (const auto& sink : analytics) {
    IAnalytics* target = sink.get();
    // An entry can yield null by the time of the call, so each one is checked before use.
    if (target == nullptr) continue;
    try {
      target->sendEvent(eventName, eventValues);
    } catch (const std::exception& e) {
      engine::Debug::LogError(fmt::format("tracking event fail: {0} {1}", e.what(), engine::FullTypeName(typeid(e))));
      // An exception derived from std::exception ends the round: sinks later in the list do not
      // get this event, and the caller sees no error.
      return;
    }
  }
}

EventValues AnalyticsManager::GetDefaultEventParam() const {
  // Play time is the stored total plus this run so far: 120 stored and 30 seconds since startup
  // give 150. Nothing is written back here.
  const float playTime = PlayTime() + engine::Time::realtimeSinceStartup();
  const engine::DateTime now = OrvaneTeam::PlayerData::TimeNow();
  // May write to Prefs, as installDt stamps the current game time when none is stored yet.
  const std::string install = installDt();
  std::string daysSinceInstall = "0";
  if (!install.empty()) {
    // Both times come from the same (UTC) game clock.
    if (auto installed = ParseGeneral(install))
      daysSinceInstall = std::to_string((now - *installed).Days());
  }
  const std::string eventTime = FormatGeneral(engine::DateTime::UtcNow());

  EventValues values;
  AddEventParam(values, "install_dt", install);
  AddEventParam(values, "event_dt", eventTime);
  AddEventParam(values, "media_source", "");
  AddEventParam(values, "country", regionName());
  AddEventParam(values, "uuid", UserId());
  AddEventParam(values, "platform", PlatformName(engine::Application::platform()));
  AddEventParam(values, "campaign", "");
  AddEventParam(values, "app_version", engine::Application::version());
  AddEventParam(values, "playtime", fmt::format("{}", playTime));
  AddEventParam(values, "days_since_install", daysSinceInstall);
  AddEventParam(values, "device_model", deviceModel());
  AddEventParam(values, "online_time", "");
  AddEventParam(values, "local_time", eventTime);
  return values;
}

void AnalyticsManager::SendButtonClick(const std::string& source, const std::string& subSource) {
  EventValues values = GetDefaultEventParam();
  AddEventParam(values, "source", source);
  AddEventParam(values, "subSource", subSource);
  SendEvent("button_click", values);
}

void AnalyticsManager::TutorialTracking(const std::string& tutorialStep) {
  EventValues values = GetDefaultEventParam();
  AddEventParam(values, "tutorial_step", tutorialStep);
  SendEvent("button_click", values);
}

void AnalyticsManager::SendLoadingEvent(const std::string& strEvent, const std::string& time_lapse,
                                        bool isClickedLogin) {
  EventValues values = GetDefaultEventParam();
  const std::string loadingType =
      isClickedLogin ? "loading_screen: when user click login" : "loading_screen: before user can click login";
  AddEventParam(values, "loading_type", loadingType);
  // With no time given the key is left out of the event altogether, rather than sent empty.
  if (!time_lapse.empty()) AddEventParam(values, "time_lapse", time_lapse);
  SendEvent(strEvent, values);
  engine::Debug::Log(strEvent + " - " + loadingType + " " + time_lapse);
}

float AnalyticsManager::PlayTime() { return engine::Prefs::GetFloat(kPlayTimeKey, 0.0f); }
void AnalyticsManager::SetPlayTime(float seconds) {
  engine::Prefs::SetFloat(kPlayTimeKey, seconds);
  engine::Prefs::Save();
}

// The first read stores the current game time and later reads return that same text, so the
// earliest call fixes the install time.
std::string AnalyticsManager::installDt() {
  std::string value = engine::Prefs::GetString(kInstallDtKey);
  if (value.empty()) {
    value = FormatGeneral(OrvaneTeam::PlayerData::TimeNow());
    SetInstallDt(value);
  }
  return value;
}
void AnalyticsManager::SetInstallDt(const std::string& value) {
  engine::Prefs::SetString(kInstallDtKey, value);
  engine::Prefs::Save();
}

// Works like installDt: the version running at the first read is stored and kept, so after an app
// update this still gives the older version.
std::string AnalyticsManager::minAppVersion() {
  std::string value = engine::Prefs::GetString(kMinAppVersionKey);
  if (value.empty()) {
    value = engine::Application::version();
    engine::Prefs::SetString(kMinAppVersionKey, value);
    engine::Prefs::Save();
  }
  return value;
}

std::string AnalyticsManager::AppStart() { return engine::Prefs::GetString(kAppStartKey); }
void AnalyticsManager::SetAppStart(const std::string& value) {
  engine::Prefs::SetString(kAppStartKey, value);
  engine::Prefs::Save();
}

const std::string& AnalyticsManager::regionName() { return D().region; }
void AnalyticsManager::SetRegionName(std::string region) { D().region = std::move(region); }
const std::string& AnalyticsManager::deviceModel() { return D().model; }
void AnalyticsManager::SetDeviceModel(std::string model) { D().model = std::move(model); }

// Month comes first and the fields are padded with zeros, so 9 March starts with 03/09. Fractions
// of a second are lost. ParseGeneral reads this form back, which the stored install time depends
// on.
std::string AnalyticsManager::FormatGeneral(const engine::DateTime& time) {
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", time.Month(), time.Day(), time.Year(), time.Hour(),
                     time.Minute(), time.Second());
}

std::optional<engine::DateTime> AnalyticsManager::ParseGeneral(std::string_view text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  // The last %c is there to catch leftovers: a clean text fills six fields, while one more
  // character after the seconds makes it seven and is refused. The widths are upper limits, so
  // single digits such as 3/9 are accepted too.
  if (std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6)
    return std::nullopt;
  // The month is checked before DaysInMonth is called with it, so the order of these tests
  // matters. The checks for negative values are needed because %2d also accepts a text such as
  // "-1".
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > engine::DateTime::DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
    return std::nullopt;
  return engine::DateTime(year, month, day, hour, minute, second);
}

}  // namespace Tessmor
