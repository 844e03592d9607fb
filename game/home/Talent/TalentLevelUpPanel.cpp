/*
 * Fills the rank-up popup with the old and new rank and compares the talent bonuses of the two.
 * Names and icons come from the two table rows passed to SetupData, while the bonuses are
 * calculated from the rank in the player state, so that state must be updated first. Confirming
 * hides the popup and hands over to the talent tree screen for the tick animation.
 */
#include "home/Talent/TalentLevelUpPanel.h"

#include <fmt/format.h>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Talent/TalentTreeManager.h"
#include "home/Talent/TalentTreePanel.h"

namespace OrvaneTeam {

void TalentLevelUpPanel::Awake() {
  Panel::Awake();
  engine::Ref<TalentLevelUpPanel> self(this);
  if (ConfirmBtn) ConfirmBtn->onClick().AddListener([self] {
      if (TalentLevelUpPanel* p = self.get()) p->OnConfirm();
    });
}

void TalentLevelUpPanel::SetupData(const TalentTreeData& current, const TalentTreeData& newData,
                                   const PlayerStorageDataEntity& state) {
  if (levelTitleOld) levelTitleOld->SetText(current.NameRank);
  if (levelTitleNew) levelTitleNew->SetText(newData.NameRank);
  if (iconRankOld) iconRankOld->SetSprite(current.iconRank);
  if (iconRankNew) iconRankNew->SetSprite(newData.iconRank);
  // The stored rank is the new one, so the old bonuses are those of rank - 1: a stored rank of 4
  // compares rank 4 with rank 3.
  const int rank = state.talentTree ? state.talentTree->rankTalent : 0;
  for (UpType type : {UpType::HP, UpType::ATK, UpType::DEF}) SetStatValues(type, rank, rank - 1);
}

void TalentLevelUpPanel::SetStatValues(UpType type, int currentRank, int preRank) {
  const auto buff = TalentTreeManager::BuffTypeOf(type);
  const float oldValue = TalentTreeManager::CalculateBaseBuff(preRank, buff);
  const float newValue = TalentTreeManager::CalculateBaseBuff(currentRank, buff);
  // The entries start as null, so a text that is not assigned is skipped below.
  engine::Text* texts[3] = {};
  switch (type) {
    case UpType::HP: texts[0] = maxHPOld.get(), texts[1] = maxHPNew.get(), texts[2] = maxHPIncreaseValue.get(); break;
    case UpType::ATK: texts[0] = atkOld.get(), texts[1] = atkNew.get(), texts[2] = atkIncreaseValue.get(); break;
    case UpType::DEF: texts[0] = defOld.get(), texts[1] = defNew.get(), texts[2] = defIncreaseValue.get(); break;
  }
  if (texts[0]) texts[0]->SetText(fmt::format("{}", oldValue));
  if (texts[1]) texts[1]->SetText(fmt::format("{}", newValue));
  // A bonus going from 2.5 to 4 shows +1.5 here.
  if (texts[2]) texts[2]->SetText(fmt::format("+{}", newValue - oldValue));
}

void TalentLevelUpPanel::OnConfirm() {
  gameObject().SetActive(false);
  if (talentTreePanel) talentTreePanel->PlayLevelUpAnimation();
}

void TalentLevelUpPanel::Update() {
  // Scaling by the frame time keeps the speed independent of the frame rate: a 0.02 s frame turns
  // the light by 50 * 0.02 = 1 degree.
  if (LightObj) LightObj->Rotate({0, 0, kLightDegreesPerSecond * engine::Time::deltaTime()});
}

}  // namespace OrvaneTeam
