/*
 * Opens the skill choice and lets an event wait for its outcome, the two being linked only through
 * the static signals of ChooseSkillPanel.
 */
#include "journey/Events/SkillChoiceOffer.h"

#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "journey/SkillChoice/ChoicePanels.h"
#include "journey/SkillChoice/ChooseSkillPanel.h"

namespace OrvaneTeam {

void SkillChoiceOffer::Open() {
  ChooseSkillPanel* panel = ShowChoicePanel<ChooseSkillPanel>("ChooseSkillPanel");
  if (panel == nullptr) {
    // With no panel there will be no pick, so this signal is what releases a SkillChoiceWait.
    ChooseSkillPanel::OnNoSkillToChoose().Invoke();
    return;
  }
  panel->ShowSkillChoices(false, nullptr, nullptr);
  panel->PauseWhileOpen();
}

void SkillChoiceOffer::OpenForLevelUp() {
  if (PlayerData::battleInfo && PlayerData::battleInfo->IsDungeon()) return;
  Open();
}

void SkillChoiceWait::Start(std::function<void()> onChosen) {
  Stop();
  _onChosen = std::move(onChosen);
  _waiting = true;
  _chosenHandle = ChooseSkillPanel::OnSkillChosen() += [this](const ChooseSkillPanel::Card&) { Done(); };
  _emptyHandle = ChooseSkillPanel::OnNoSkillToChoose() += [this] { Done(); };
}

void SkillChoiceWait::Stop() {
  if (!_waiting) return;
  _waiting = false;
  ChooseSkillPanel::OnSkillChosen() -= _chosenHandle;
  ChooseSkillPanel::OnNoSkillToChoose() -= _emptyHandle;
}

void SkillChoiceWait::Done() {
  if (!_waiting) return;
  // Listening stops and the callback is moved out before it runs, so the callback may call Start
  // again without its new wait being wiped.
  Stop();
  if (auto done = std::exchange(_onChosen, nullptr)) done();
}

}  // namespace OrvaneTeam
