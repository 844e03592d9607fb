/*
 * Declares two analytics services as interfaces, a local implementation of each, and the access
 * point that hands them out. Game code reaches a service through Analytics, which can have another
 * implementation installed in its place. The local ones convert their events to
 * RecordedAnalyticsEvent and pass them to AnalyticsLog, where they can be read back in the order
 * they were sent.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/RemoteConfig.h"

namespace engine {

// One named value of an event; the variant keeps text, real and whole numbers apart until they are
// formatted.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double, long long> value;
};

struct RecordedAnalyticsEvent {
  // Tells the two sources apart in the shared list: the local services write "mobile" or "online"
  // here.
  std::string service;
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

// The mobile analytics service: receives the game's events.
class IMobileAnalytics {
 public:
  virtual ~IMobileAnalytics() = default;
  // The answer comes through the callback; the local implementation posts it, so callers must not
  // expect it before this returns.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

enum class ServicesState { Uninitialized = 0, Initializing = 1, Initialized = 2 };

// The platform's online services with their own analytics (started, but the game sends them nothing).
class IOnlineServices {
 public:
  virtual ~IOnlineServices() = default;
  virtual ServicesState state() const = 0;
  virtual void Initialize(std::function<void(bool success)> done) = 0;
  virtual void StartDataCollection() = 0;
  // Parameters are text only here, unlike the typed ones of the mobile service.
  virtual void RecordEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
};

// Both local stand-ins write every event to the log sink below (and the engine log), so tests and a developer
// can see what was sent.
class AnalyticsLog {
 public:
  // Refers to the live list, so later records show up in it and Clear empties it; copy it to keep
  // a snapshot.
  static const std::vector<RecordedAnalyticsEvent>& events();
  static void Record(RecordedAnalyticsEvent event);
  static void Clear();
};

class LocalMobileAnalytics : public IMobileAnalytics {
 public:
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  // Affects checks requested after this call.
  void SetDependencyStatus(DependencyStatus status) { dependency_ = status; }

 private:
  DependencyStatus dependency_ = DependencyStatus::Available;
};

class LocalOnlineServices : public IOnlineServices {
 public:
  ServicesState state() const override { return state_; }
  void Initialize(std::function<void(bool)> done) override;
  // Only raises the flag that collecting reports; RecordEvent does not consult it.
  void StartDataCollection() override { collecting_ = true; }
  void RecordEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) override;
  bool collecting() const { return collecting_; }
  // While set, a completing Initialize returns the state to Uninitialized and reports false.
  void SetInitializeFails(bool fails) { fails_ = fails; }

 private:
  ServicesState state_ = ServicesState::Uninitialized;
  bool collecting_ = false;
  bool fails_ = false;
};

class Analytics {
 public:
  // The reference belongs to the installed service, so do not keep it across an install or a
  // static reset.
  static IMobileAnalytics& Mobile();
  static void InstallMobile(std::shared_ptr<IMobileAnalytics> service);
  static IOnlineServices& Online();
  static void InstallOnline(std::shared_ptr<IOnlineServices> service);
};

}  // namespace engine
