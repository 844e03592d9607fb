#pragma once
#include <functional>
#include <memory>

namespace engine {

enum class UpdateAvailability { Unknown = 0, UpdateNotAvailable = 1, UpdateAvailable = 2,
                                DeveloperTriggeredUpdateInProgress = 3 };

struct AppUpdateInfo {
  UpdateAvailability availability = UpdateAvailability::Unknown;
};

// The store's in-app update information.
class IAppUpdateService {
 public:
  virtual ~IAppUpdateService() = default;
  virtual void RequestUpdateInfo(std::function<void(AppUpdateInfo)> done) = 0;
};

// "No update" unless a setting says otherwise; the answer comes on the next frame, or after a delay of real
// time, or never (a store that does not answer).
class LocalAppUpdateService : public IAppUpdateService {
 public:
  void RequestUpdateInfo(std::function<void(AppUpdateInfo)> done) override;
  void SetUpdateAvailable(bool available) { available_ = available; }
  // Seconds of real time before the answer; negative: never answers.
  void SetAnswerDelay(double seconds) { delay_ = seconds; }

 private:
  bool available_ = false;
  double delay_ = 0;
};

class AppUpdate {
 public:
  static IAppUpdateService& Get();
  static void Install(std::shared_ptr<IAppUpdateService> service);
};

}  // namespace engine
