#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Sprite.h"
#include "engine/time/Routine.h"
#include "foundation/Config/RewardData.h"
#include "journey/Events/BaseEvent.h"
#include "journey/Events/FortuneWheelPiece.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {
class FortuneWheel;
class FortuneWheelPanel;
class RewardPanel;
class StatBuffCard;
}  // namespace OrvaneTeam

// A fortune-wheel day: the squad heals 15 %, the wheel grows onto the screen, the player spins it and the
// slice it stops on (attack, defence, health, maximum health, experience or a common buff card) is applied and
// shown in the event reward popup, whose closing ends the day.
class FortuneWheelEvent : public BaseEvent {
 public:
  engine::Ref<engine::AudioSource> ausource;
  engine::AudioClipPtr chestOpening;
  engine::Ref<OrvaneTeam::FortuneWheel> fortuneWheel;
  engine::Ref<OrvaneTeam::RewardPanel> rewardPanel;
  engine::Ref<OrvaneTeam::FortuneWheelPanel> fortuneWheelPanel;
  std::vector<std::optional<engine::Sprite>> iconReward;
  engine::Ref<engine::Button> spinBtn;
  std::vector<OrvaneTeam::FortuneWheelPiece> wheelPiecePool;
  int wheelPieceAmount = 8;
  std::string txtGainHP = "you will gain HP from Wheel of Fate!";
  OrvaneTeam::FortuneWheelPiece chosenPiece;
  std::shared_ptr<OrvaneTeam::StatBuffCard> cardCommonBuff;

  int WheelPieceAmount() const { return wheelPieceAmount; }
  static OrvaneTeam::RewardType RewardOf(FortuneWheelAttribute attribute);

  void Awake() override;
  void OnEnable() override;
  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  void EndEventSequence() override;
  void WheelItemsPoolSetup();
  void RewardPanelCLose();
  void RandomWheelPieceSetup();
  void BackgroundOff() {}

 private:
  engine::Routine Sequence();
};
