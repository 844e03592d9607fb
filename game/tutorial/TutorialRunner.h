#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "tutorial/TutorialPanel.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class TutorialSystem;

// The base of every tutorial step: the run frame (start, wait a frame, run, finish, record) and the focus
// routines that drive the tutorial panel. A step is a component on the system's own object while it runs.
class TutorialRunner : public engine::Behaviour {
 public:
  virtual std::string RunnerID() const = 0;

  void SetupAndRun(TutorialSystem* tutorial);

  // Why the step gave up (a tutorial battle refused or lost, a reward that never came); empty while it runs
  // or after it ended normally. A step that gives up is not recorded.
  const std::string& AbortReason() const { return _abortReason; }

  static constexpr const char* kSaveSuccessLog = "[TUTORIAL] Save success!";
  static constexpr const char* kSaveFailedLog = "[TUTORIAL] Save failed! ";

 protected:
  virtual engine::Routine IERun() = 0;

  void ShowMessage(const std::string& message, float verticalHeight);
  engine::Routine IEShowFocusOnUI(engine::Transform* target, engine::Button* button);
  engine::Routine IEShowFocusOnUIUntil(engine::Transform* target, TutorialPanel::Condition condition,
                                       TutorialPanel::CustomPointer customPointer = nullptr,
                                       engine::Transform* parentPointer = nullptr,
                                       engine::Transform* pointerFrom = nullptr, engine::Transform* pointerTo = nullptr);
  engine::Routine IEShowFocusMaskOnUI(engine::Transform* target, engine::Button* button);
  engine::Routine IEShowFocusMaskOnUIUntil(engine::Transform* target, TutorialPanel::Condition condition);

  // Focus on a button's own control until it is tapped; a missing button is skipped with a log line naming
  // `what`. A button that stays hidden or disabled for kUsableWait, or stops being usable while lifted (its
  // screen closed), ends the step unrecorded (AbortReason). Every focus of a step that gave up is skipped.
  engine::Routine FocusButton(engine::Button* button, const char* what);
  static bool Usable(const engine::Button* button);
  static constexpr float kUsableWait = 3.0f;  // seconds of real time
  // Starts a tutorial battle of `level` and waits for its victory popup; gives up (AbortReason) when the start
  // is refused, the battle is lost or the battle scene is left without a victory.
  engine::Routine PlayTutorialBattle(int level);
  void Track(const std::string& step) const;
  void Abort(std::string reason);
  bool Aborted() const { return !_abortReason.empty(); }

  TutorialSystem* _tutorial = nullptr;

 private:
  engine::Routine RunFrame(TutorialSystem* tutorial);
  engine::Routine WaitFocus(std::function<void(TutorialPanel&, TutorialPanel::Action)> focus);
  void SaveDone(const std::string& id);

  std::string _abortReason;
};

}  // namespace OrvaneTeam
