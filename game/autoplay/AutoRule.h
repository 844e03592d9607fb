#pragma once
#include <functional>
#include <string>

namespace OrvaneTeam {

class AutoPlayer;

// One thing the scripted player knows how to do: a look at the screen and, when it sees its button, a tap.
// `act` returns true when it tapped (or otherwise acted), which ends the player's turn for this frame.
// Higher priorities are asked first; reactive rules (popups) stand above the flow (Next, Start).
struct AutoRule {
  std::string name;
  int priority = 0;
  std::function<bool(AutoPlayer&)> act;
};

// What a tour step reports: it tapped, it waits for the screen, or the tour is over for this visit home.
enum class TourStep { Acted, Waiting, Done };

// An ordered visit of screens between journeys (each time the player is back home), for example a look at
// the shop. Tours run in `order`, each until it reports Done; Start waits for them.
struct AutoTour {
  std::string name;
  int order = 0;
  std::function<TourStep(AutoPlayer&)> step;
  // Called when the player sets off on a journey, so the next visit home tours again from the start.
  std::function<void()> restart;
};

// Common priorities, so the subsystems' rules stack predictably.
namespace AutoPriority {
inline constexpr int RunEnd = 900;     // the victory or defeat popup's way home
inline constexpr int Popup = 800;      // a popup's claim or close
inline constexpr int Choice = 700;     // a choice panel's first option, a skill choice's first card
inline constexpr int Flow = 100;       // Next, Start
}  // namespace AutoPriority

}  // namespace OrvaneTeam
