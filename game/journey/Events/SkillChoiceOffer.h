#pragma once
#include <functional>

namespace OrvaneTeam {

// Opens the three-card skill choice on top for an event or a level-up and holds the game paused until it
// closes.
struct SkillChoiceOffer {
  static void Open();
  // A level-up's choice: none in dungeon runs. The battle HUD calls it for every level gained; an open
  // choice is dealt a new hand and stays open.
  static void OpenForLevelUp();
};

// An event's wait for the skill choice: `onChosen` runs once, at the first pick (or when the choice closes
// with nothing to offer), and the wait stops listening then, when stopped, or when its owner goes.
class SkillChoiceWait {
 public:
  SkillChoiceWait() = default;
  SkillChoiceWait(const SkillChoiceWait&) = delete;
  SkillChoiceWait& operator=(const SkillChoiceWait&) = delete;
  ~SkillChoiceWait() { Stop(); }

  void Start(std::function<void()> onChosen);
  void Stop();
  bool IsWaiting() const { return _waiting; }

 private:
  void Done();
  std::function<void()> _onChosen;
  int _chosenHandle = 0;
  int _emptyHandle = 0;
  bool _waiting = false;
};

}  // namespace OrvaneTeam
