/*
 * Draws one quest row from a progress entry and its definition, and wires the row's button to
 * either a claim or a jump to the screen where the quest is played. Show looks the definition up
 * by quest id, then picks the button's text, picture and handler from whether the requirement is
 * met. A claim goes straight to QuestsSystem, while Go passes through GoBtnPressed, which looks
 * the definition up again, to GoTo.
 */
#include "items/Quests/QuestPanelParts/QuestTaskUI.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Hub/BottomPanel.h"
#include "home/Idle/IdleFeaturePanel.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Quests/QuestPanel.h"
#include "items/Quests/QuestsSystem.h"
#include "ui_shell/HUDSystem.h"
#include "items/Shop/ShopPanel.h"

namespace OrvaneTeam {

float QuestTaskUI::Fill(uint32_t progress, uint32_t require) {
  // Keeps the division below away from 0. Otherwise 3 of 10 gives 0.3, and 12 of 10 is cut to 1.
  if (require == 0) return 1.0f;
  return std::min(1.0f, static_cast<float>(progress) / static_cast<float>(require));
}

void QuestTaskUI::Show(const QuestProgress& progress) {
  _questProgress = progress;
  QuestsSystem* system = QuestsSystem::Ins();
  const QuestConfig* config = system != nullptr ? system->GetConfig(progress.questId) : nullptr;
  if (config == nullptr) {
    if (_pointTxt) _pointTxt->SetText("");
    if (_progressTxt) _progressTxt->SetText(std::to_string(progress.progress));
    if (_descriptionTxt) _descriptionTxt->SetText("");
    if (_fillBarImg) _fillBarImg->SetFillAmount(0);
    if (_goBtn) {
      // The row may have shown a known quest before, so its old handler is removed along with the
      // button.
      _goBtn->onClick().RemoveAllListeners();
      _goBtn->gameObject().SetActive(false);
    }
    return;
  }
  if (_pointTxt) _pointTxt->SetText(std::to_string(config->Reward));
  if (_progressTxt) _progressTxt->SetText(fmt::format("{}/{}", progress.progress, config->Require));
  if (_descriptionTxt) _descriptionTxt->SetText(config->Name);
  if (_fillBarImg) _fillBarImg->SetFillAmount(Fill(progress.progress, config->Require));
  if (!_goBtn) return;
  _goBtn->gameObject().SetActive(true);
  // Agrees with Fill: a requirement of 0 is done at progress 0 and draws a full bar.
  const bool done = progress.progress >= config->Require;
  if (auto* image = _goBtn->gameObject().GetComponent<engine::Image>()) image->SetSprite(done ? _doneSpr : _goSpr);
  if (_goBtnTxt) _goBtnTxt->SetText(done ? kClaim : kGo);
  // A claimed row keeps its Claim button in view but it no longer reacts.
  _goBtn->SetInteractable(!progress.received);
  _goBtn->onClick().RemoveAllListeners();
  engine::Ref<QuestTaskUI> self(this);
  // The claim handler needs just the id, so it owns a copy and does not depend on the row. The Go
  // handler needs the row and checks that it still exists.
  const std::string questId = progress.questId;
  if (done) {
    _goBtn->onClick().AddListener([questId] {
      if (QuestsSystem* quests = QuestsSystem::Ins()) quests->ClaimQuest(questId);
    });
  } else {
    _goBtn->onClick().AddListener([self] {
      if (QuestTaskUI* row = self.get()) row->GoBtnPressed();
    });
  }
}

void QuestTaskUI::GoBtnPressed() {
  QuestsSystem* system = QuestsSystem::Ins();
  const QuestConfig* config = system != nullptr ? system->GetConfig(_questProgress.questId) : nullptr;
  if (config != nullptr) GoTo(config->Key);
}

void QuestTaskUI::GoTo(QuestKey key) {
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr) return;
  hud->Hide<QuestPanel>();
  try {
    switch (key) {
      case QuestKey::UseSweep:
      case QuestKey::ClaimIdleReward:
        hud->Show<IdleFeaturePanel>(ShowType::KeepCurrent, true);
        break;
      case QuestKey::ClearTreasureTower:
      case QuestKey::ClearForgeTower:
      case QuestKey::ClearCreepyTower:
        hud->Show<DungeonPanel>(ShowType::KeepCurrent, true);
        break;
      case QuestKey::OpenHeroChest:
      case QuestKey::OpenEquipmentChest:
        if (BottomPanel* bar = BottomPanel::Instance()) bar->ShowShopButton(ShopNavigation::Main);
        hud->Hide<AdventurePanel>();
        break;
      // Nothing to open: QuestsSystem::OnInitDone reports this quest by itself, so Go merely
      // closes the quest screen.
      case QuestKey::FirstLogin:
        break;
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Quest go failed: ") + e.what());
  }
}

}  // namespace OrvaneTeam
