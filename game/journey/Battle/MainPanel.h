#pragma once
#include <string>

#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "foundation/Singletons/SingletonBehavior.h"
#include "foundation/UpdateTime/IOnUpdateSecond.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class EventsManager;
class RaidManager;
class LevelSystem;

enum class StartButtonState : int32_t { Normal = 0, Fighting = 1, Running = 2 };

// The battle scene's HUD: the Next button that moves the run from day to day and shows what the run is doing,
// the party level and the collected-coin counter.
class MainPanel : public SingletonBehavior<MainPanel>, public IOnUpdateSecond {
 public:
  engine::Ref<engine::Button> NextBtn;
  engine::Sprite btnFightingSprite;
  engine::Sprite btnNormalSprite;
  engine::Ref<engine::Text> nextBtnTxt;
  engine::Ref<EventsManager> eventsManager;
  engine::Ref<RaidManager> raidManager;
  engine::Ref<engine::Text> levelTxt;
  engine::Ref<engine::Image> fillLevel;
  LevelSystem* levelSystem = nullptr;
  engine::Ref<engine::Text> coinText;

  StartButtonState _buttonStartState = StartButtonState::Normal;
  std::string _currentStartString;
  int dotCount = 0;
  bool isEndEvent = true;

  EventsManager* _EventsManager() const { return eventsManager.get(); }

  void OnNextBtn();
  void MoveToNextRoom();
  void SetNextButtonState(bool interactable, const std::string& buttonText, StartButtonState startButtonState,
                          bool isActive);
  void CheckEventForBtn(bool hasEndEvent);
  void OnUpdateSecond() override;

  void SetLevelSystem(LevelSystem* ls);
  void SetLevelNumber(int number);
  void SetEXPBarSize(float targetFill);
  void LevelSystem_OnExperienceChanged();
  void LevelSystem_OnLevelChanged();
  // Shows the run's collected coins.
  void UpdateCoinUISequence();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> _startBtnImage;
  int _expHandle = 0;
  int _levelHandle = 0;
};

}  // namespace OrvaneTeam
