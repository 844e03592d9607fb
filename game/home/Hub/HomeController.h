#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"

namespace OrvaneTeam {

// The home scene's entry: the tutorial goes first; when no tutorial step starts, the once-a-day notice and then
// the seven-day login panel follow.
class HomeController : public engine::Behaviour {
 public:
  static constexpr const char* kDayShowTestnetPanel = "DayShowTestnetPanel";
  static constexpr const char* kLoadingEndStep = "loading_end";
  static constexpr float kPanelDelay = 0.5f;
  static constexpr int kLoginPollMs = 50;

  // The tutorial's home entry: starts the first step that is due and says whether one started. Until the
  // tutorial installs it, no step starts.
  using TutorialEntry = std::function<bool()>;
  static void SetTutorialEntry(TutorialEntry entry);

  // Puts the tab bar on screen when the scene's panel manager holds it; the tab bar opens the home screen.
  void Awake() override;
  void Start() override;
  void CheckShowPanel();
  engine::Task<void> CheckLogin7DaysRewardAvailable();

 private:
  engine::Routine ShowPanelsAfterDelay();
  void ContinueWithLogin7Days();
};

}  // namespace OrvaneTeam
