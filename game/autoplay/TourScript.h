#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoRule.h"

namespace OrvaneTeam {

class AutoPlayer;
class Panel;

// One step of a tour: Acted when it tapped, Waiting while its screen or button is not there yet, Done when
// there is nothing to do (for example a button that stays disabled).
struct TourAction {
  std::string name;
  std::function<TourStep(AutoPlayer&)> act;
};

// A tour as an ordered list of steps, each done at most once per visit home. It runs only on the settled home
// scene; a step that waits longer than kPatience is passed over, so a missing screen never holds up the next
// journey. Each finished step is reported to the player (the trace prints it).
class TourScript {
 public:
  // Seconds of loop time a step may wait for its screen or button. Time with a request out does not count: an
  // answer takes the server's time however fast the loop runs (an unthrottled benchmark).
  static constexpr double kPatience = 4.0;
  // Seconds on the home scene before a tour begins, so the entry popups show first.
  static constexpr double kHomeSettle = 1.5;

  // The topmost active panel of the scene's HUD, or null.
  static Panel* TopPanel();

  TourScript(std::string name, std::vector<TourAction> actions);

  // The tour for AutoPlayer::AddTour, sharing this script's state.
  static AutoTour Make(std::string name, int order, std::vector<TourAction> actions);

  TourStep Step(AutoPlayer& player);
  void Restart();

  // A step that taps the named button or tab (toggle) once it can; waits while it is missing or covered.
  static TourAction TapNamed(std::string step, std::string objectName);
  // A step that taps the named button or tab when it is interactable: one that is shown but stays disabled
  // for a second is left alone (Done), as a player would not tap a greyed button.
  static TourAction TapWhenEnabled(std::string step, std::string objectName);
  // The home scene with its tab bar, on screen for kHomeSettle seconds.
  static bool AtHome();
  // Whether the home screen is the top screen (a loading popup over it goes with its answer).
  static bool HomeOnTop();
  // One tap on the way back to the home screen: the tab bar's home tab, else the top screen's back, close or
  // cancel button, else a tap beside a tap-to-hide popup. False when there is nothing to tap.
  static bool TapWayBack(AutoPlayer& player);

 private:
  std::string _name;
  std::vector<TourAction> _actions;
  std::size_t _index = 0;
  double _stepSince = -1;  // when the step was first asked; -1 before
  double _lastLook = 0;
  double _waited = 0;  // loop seconds waited with no request out
  // Starts the patience of a step first asked now, else adds the time since the last look unless a request is
  // out (an answer on its way is not the step's fault).
  void CountPatience(double now);
  // After a step passed over, the next step is tried once on the screen as it is; finding nothing there, the
  // tour closes what is open (_closing) and waits for it from home, so a refusal or a missing screen never
  // leaves the later steps (and the journey start) behind a screen nobody closes.
  bool _afterPassOver = false;
  bool _closing = false;
  // A message box (a refusal) was closed since the last step was asked.
  bool _afterRefusal = false;
  // Just back home after closing what a failure left open: steps are tried once each until one can act.
  bool _fromHomeOnce = false;
};

}  // namespace OrvaneTeam
