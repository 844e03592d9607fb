#pragma once
#include "engine/core/GameObject.h"
#include "foundation/Data/PlayerTalentTree.h"
#include "foundation/Talent/TalentTreeData.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class PlayerStorageDataEntity;
class TalentTreePanel;

// The rank-up popup, a child of the talent tree screen: the old and new rank, and each talent's bonus per level
// before and after.
class TalentLevelUpPanel : public Panel {
 public:
  static constexpr float kLightDegreesPerSecond = 50;

  engine::Ref<engine::Transform> LightObj;
  engine::Ref<engine::Button> ConfirmBtn;
  engine::Ref<TalentTreePanel> talentTreePanel;
  engine::Ref<engine::Text> levelTitleOld, levelTitleNew;
  engine::Ref<engine::Image> iconRankOld, iconRankNew;
  engine::Ref<engine::Text> maxHPOld, maxHPNew, maxHPIncreaseValue;
  engine::Ref<engine::Text> atkOld, atkNew, atkIncreaseValue;
  engine::Ref<engine::Text> defOld, defNew, defIncreaseValue;

  // `state` already holds the new rank.
  void SetupData(const TalentTreeData& current, const TalentTreeData& newData, const PlayerStorageDataEntity& state);
  void SetStatValues(UpType type, int currentRank, int preRank);
  void OnConfirm();

  void Awake() override;
  void Update() override;
};

}  // namespace OrvaneTeam
