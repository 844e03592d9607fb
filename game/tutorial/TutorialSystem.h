#pragma once
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"

namespace OrvaneTeam {

class TutorialRunner;

// Decides which tutorial step runs (at most one at a time), records finished steps in the player state and on
// the server, and answers the flags other screens read. One per program run, on a persistent object.
class TutorialSystem : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "TutorialSystem";

  // The system that woke last, or nullptr.
  static TutorialSystem* Instance();
  // The run's system: the existing one, or a new one on a persistent root object.
  static TutorialSystem* CreatePersistent();
  // Whether a step is running now (false without a system).
  static bool IsRunningNow();

  bool IsRunning() const { return _isRunning; }
  TutorialRunner* RunningTut() const;
  std::string RunningTutID() const;

  // The blue stones the player holds (the inventory's stone entries), which the forge step needs.
  static int BlueStones();

  // Starts the first step that is due; true when one started.
  bool OnEnterHome();
  // Ends a step that finished its script (the run frame records it afterwards) and starts its chained step.
  void OnTutorialRunnerDone(TutorialRunner& runner);
  // Ends a step that gave up, unrecorded, so it starts again at the next entry into home.
  void OnTutorialRunnerAborted(TutorialRunner& runner);

  void Awake() override;
  void OnDestroy() override;

 private:
  template <class T>
  std::pair<bool, T*> CheckAndStartTutorialRunner(const std::string& runnerID);
  template <class T>
  T* StartTutorialRunner();
  bool IsRunnerProgressComplete(const std::string& runnerID) const;
  void EndRunner(TutorialRunner& runner);

  bool _isRunning = false;
  engine::Ref<TutorialRunner> _runningTut;
};

}  // namespace OrvaneTeam
