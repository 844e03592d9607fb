#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "autoplay/AutoRule.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Selectable;
}  // namespace engine

namespace OrvaneTeam {

// The scripted player: each frame (after a short pause following its last tap) it asks its rules, highest
// priority first, and the first that acts ends the turn. Taps go through the engine's event system at the
// button's place on the screen, as a finger would, so a cover or a popup above the button takes the tap.
// Rules come from each subsystem's own file (AutoPlaySetup lists them); between journeys the tours run in order.
class AutoPlayer {
 public:
  // Seconds of game-loop time between two taps: screens get time to react, as they would for a person.
  static constexpr double kTapPause = 0.3;
  // Seconds of game-loop time between two looks at a screen where nothing was to be done: a person glances, a
  // frame-by-frame search of the scene would cost more than the game it plays.
  static constexpr double kLookPause = 0.1;

  static AutoPlayer& Instance();
  // Forgets the rules, tours and state (tests).
  static void Reset();

  void AddRule(AutoRule rule);
  void AddTour(AutoTour tour);
  bool HasRule(const std::string& name) const;
  const std::vector<AutoRule>& Rules() const { return _rules; }

  // Registers the per-frame turn with the runtime once (EndOfFrame), so the taps land in the next Input phase.
  void Install();
  // One turn: nothing while the pause after a tap runs.
  void Tick();

  // Taps a button or toggle when it is active, interactable and the topmost thing at its centre; true when queued.
  bool Tap(engine::Selectable* control);
  // Taps a screen's own backdrop (a point of its rectangle where nothing else is hit), as a finger taps beside a
  // popup to close it; false when no such point is free.
  bool TapBackdrop(engine::GameObject& screen);
  // The active, interactable button of that object name anywhere in the loaded scenes; null when none.
  static engine::Button* FindButton(const std::string& objectName);
  // The active, interactable button or toggle (a tab) of that object name anywhere; null when none.
  static engine::Selectable* FindControl(const std::string& objectName);
  // Whether a control (usable or not) of that object name is shown: looked up in the engine's list of controls,
  // never by a walk of every object.
  static bool ControlShown(const std::string& objectName);
  // The active, interactable button of that object name under an object (depth first), null when none.
  static engine::Button* FindButtonUnder(engine::GameObject& root, const std::string& objectName);
  // The first active, interactable button under an object (depth first), null when none.
  static engine::Button* FirstButtonUnder(engine::GameObject& root);
  // The centre of a UI object on the screen.
  static engine::Vector2 ScreenCenter(const engine::GameObject& target);

  // Whether every tour is Done for this visit home; tours start again after the next journey.
  bool ToursDone() const { return _tourIndex >= _tours.size(); }
  void RestartTours();

  // Screens a tour opens and closes itself: the popup rule leaves them alone.
  void LeaveOpen(std::type_index screen) { _leftOpen.push_back(screen); }
  bool LeftOpen(std::type_index screen) const;

  // A tour's step is over (done, or passed over when its button never came or stayed disabled).
  void ReportTourStep(const std::string& tour, const std::string& step, bool done);
  std::function<void(const std::string& tour, const std::string& step, bool done)> onTourStep;
  int tourSteps() const { return _tourSteps; }

  // The popup rule closed a message box (a refusal or a notice): the running tour closes what is open and goes
  // on, instead of waiting out a step's patience on a screen the refusal left behind.
  void NoteMessageClosed() { _messageClosed = true; }
  // True once per message box closed since the last call.
  bool TakeMessageClosed() { return std::exchange(_messageClosed, false); }

  // Called with each tap (the rule's name and the button's object name); the trace prints it.
  std::function<void(const std::string& rule, const std::string& object)> onTap;
  int taps() const { return _taps; }

 private:
  bool RunTours();
  void TapAt(engine::Vector2 at, const std::string& what);

  std::vector<AutoRule> _rules;
  std::vector<AutoTour> _tours;
  std::size_t _tourIndex = 0;
  std::string _currentRule;
  double _nextTurnAt = 0;
  int _taps = 0;
  int _tourSteps = 0;
  std::vector<std::type_index> _leftOpen;
  bool _installed = false;
  bool _messageClosed = false;
};

}  // namespace OrvaneTeam
