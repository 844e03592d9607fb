#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "journey/Events/JourneyEventEnums.h"

namespace engine {
class RectTransform;
}

namespace OrvaneTeam {

class RunSquad;
class RoomsManager;
class EventsManager;

// The battle scene's applier of the run's stat changes (attack, defence, maximum health, health, experience)
// and the step from the Next button to the run driver. It listens to the journey-event hub.
class RaidManager : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> healbarCanvas;
  engine::Ref<RunSquad> playerControl;
  engine::Ref<RoomsManager> roomsManager;
  engine::Ref<EventsManager> eventsManager;
  int currentRoom = 0;
  int currentLevel = 0;
  // The layer under which every actor's bars are shown during a run.
  static engine::Ref<engine::RectTransform> HealthPopup;
  engine::Ref<engine::GameObject> levelUpVFX;
  bool levelingLock = false;

  // Whole points of `value × fraction`: the product in single precision, rounded half to even.
  static int32_t RoundedShare(int32_t value, float fraction);
  static int32_t RoundedShare(float value, float fraction);

  void MoveToNextRoom();
  void FortuneWheelApply(FortuneWheelAdjustTypes adjustTypes, float adjustAmount, FortuneWheelAttribute attribute,
                         std::function<void()> onCommonSkill);
  void FortuneChestApply(FortuneChestAdjustTypes adjustTypes, FortuneChestBuffLevels buffLevels,
                         FortuneChestAttribute attribute, int exp);
  void ArcaneTowerApply(bool hasCallout);
  void ApplyAttackChange(float percentageChange);
  void ApplyDefenseChange(float percentageChange);
  void ApplyMaxHpChange(float percentageChange);
  void ApplyHpChange(float percentageChange) { ModifyHealthTween(percentageChange); }
  void ModifyHealthTween(float percentageChange);
  void ApplyExpChange(int exp);
  void ShowStatBars();

  void Start() override;
  void OnDestroy() override;

 private:
  bool _listening = false;
};

}  // namespace OrvaneTeam
