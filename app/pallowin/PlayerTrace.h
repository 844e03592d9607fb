#pragma once
#include <array>
#include <chrono>
#include <iosfwd>
#include <string>
#include <typeinfo>

// Prints what a player would see: scene changes, the loading bar's text, the panel on top, messages; in a
// run, each day (number, kind, its story lines), each wave (who fought, who fell, how long) and the run's end
// (victory or defeat, what was banked). It looks once per frame and prints only what changed.
class PlayerTrace {
 public:
  explicit PlayerTrace(std::ostream& out);
  void Look();
  // Prints one line with the loop-time stamp (the scripted player's taps come through here).
  void Say(const std::string& what);
  // One line per step of a tour between journeys (a step passed over says so).
  void TourStep(const std::string& tour, const std::string& step, bool done);

  // Counters a caller can check (the whole-journey test, the benchmark).
  int days() const { return days_; }
  int waves() const { return waves_; }
  int victories() const { return victories_; }
  int defeats() const { return defeats_; }
  // Starts the server refused (the "could not be started" message).
  int refusedStarts() const { return refusedStarts_; }
  // Loop seconds and wall seconds spent in journeys (from the run's first day to the scene after it), for the
  // sped-up run's figure of how much faster than real time a journey plays.
  double journeyGameSeconds() const { return journeyGame_; }
  double journeyWallSeconds() const { return journeyWall_; }

 private:
  void LookAtRun();
  void LookAtRunEnd();
  std::ostream& out_;
  std::string scene_, loading_, topPanel_, message_;
  const std::type_info* topType_ = nullptr;
  std::string topName_;
  int day_ = -1;
  std::size_t storyLines_ = 0;
  bool inRun_ = false;
  std::string runEnd_;
  // Coin, hammer, meat and energy as the run began.
  std::array<long long, 4> atStart_{};
  int days_ = 0, waves_ = 0, victories_ = 0, defeats_ = 0, refusedStarts_ = 0;
  double runGameStart_ = 0, journeyGame_ = 0, journeyWall_ = 0;
  std::chrono::steady_clock::time_point runWallStart_;
};
