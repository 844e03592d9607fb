#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "foundation/Config/RewardData.h"
#include "journey/Events/BaseEvent.h"
#include "journey/Events/FortuneChestPiece.h"
#include "journey/Events/SkillChoiceOffer.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {
class SkillCard;
}

// A fortune chest: the chest opens and the three-card skill choice follows with the game paused; the first
// pick ends the day. A row of chest options can end it instead (none are offered unless the list is filled).
class FortuneChestEvent : public BaseEvent {
 public:
  struct FortuneChestIconMapping {
    FortuneChestAttribute attributeType = FortuneChestAttribute::atk;
    std::optional<engine::Sprite> icon;
  };

  engine::Ref<engine::GameObject> chestClose;
  engine::Ref<engine::GameObject> chestOpen;
  engine::Ref<engine::AudioSource> ausource;
  engine::AudioClipPtr chestOpened;
  engine::Ref<engine::GameObject> canvas;
  std::vector<engine::Ref<engine::Button>> fortuneBtns;
  std::vector<FortuneChestIconMapping> fortuneChestIconsList;
  std::map<FortuneChestAttribute, std::optional<engine::Sprite>> fortuneIcons;
  std::vector<OrvaneTeam::FortuneChestPiece> fortuneChestPieces;
  std::vector<OrvaneTeam::FortuneChestPiece> randomChestPieces;

  // The story amount of a buff level and the reward kind of an attribute.
  static float AmountOf(FortuneChestBuffLevels level);
  static OrvaneTeam::RewardType RewardOf(FortuneChestAttribute attribute);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void InjectData(DayConfigEntity configEntity) override;
  void StartEventSequence() override;
  void HandleSkillChosen(std::shared_ptr<OrvaneTeam::SkillCard> skill);
  void OptionSetup(int index);
  void DoneChoosing(const std::string& chosenInfo, int index);
  void EnableButtons();
  void DisableButtons();

 private:
  engine::Routine ChestSequence();
  OrvaneTeam::SkillChoiceWait _wait;
  bool _dayOver = false;
};
