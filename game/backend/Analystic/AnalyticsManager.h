#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Analystic/IAnalytics.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "foundation/Singletons/SingletonMonoDontDestroy.h"

namespace Tessmor {

// Every analytics event of the game goes through here: the common parameters are added and the event is
// handed to each sink on this object and under it (collected when it is created, in hierarchy order).
class AnalyticsManager : public OrvaneTeam::SingletonMonoDontDestroy<AnalyticsManager> {
 public:
  std::vector<engine::Ref<IAnalytics>> analytics;

  void Awake() override;

  // Hands the event to each sink in order; a sink that fails is logged and the rest do not get the event.
  void SendEvent(const std::string& eventName, const EventValues& eventValues);
  // A new map with the common parameters, in their fixed order.
  EventValues GetDefaultEventParam() const;
  void SendButtonClick(const std::string& source, const std::string& subSource);
  void TutorialTracking(const std::string& tutorialStep);
  void SendLoadingEvent(const std::string& strEvent, const std::string& time_lapse, bool isClickedLogin);

  // Preferences ("play_time", "install_dt", "min_app_version", "app_start").
  static float PlayTime();
  static void SetPlayTime(float seconds);
  // The install time; stored on first read.
  static std::string installDt();
  static void SetInstallDt(const std::string& value);
  static std::string minAppVersion();
  static std::string AppStart();
  static void SetAppStart(const std::string& value);

  // Device facts (settings; the defaults come from the environment).
  static const std::string& regionName();
  static void SetRegionName(std::string region);
  static const std::string& deviceModel();
  static void SetDeviceModel(std::string model);

  // The general date-time text of the common parameters ("MM/dd/yyyy HH:mm:ss") and its reading.
  static std::string FormatGeneral(const engine::DateTime& time);
  static std::optional<engine::DateTime> ParseGeneral(std::string_view text);
};

// Adds a parameter; a key that is already there keeps its first value (logged).
void AddEventParam(EventValues& values, const std::string& key, const std::string& value);

}  // namespace Tessmor
