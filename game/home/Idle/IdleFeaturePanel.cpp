/*
 * Lets the player choose a sweep size, shows its energy cost and runs the sweep as a coroutine
 * against the backend. Plus and minus change _currentStack, which feeds the labels, the button
 * states and the request. Energy is checked before the request and deducted on the client only
 * after it succeeds. The _sweeping flag stays set across the await, which is how a second start is
 * turned away.
 */
#include "home/Idle/IdleFeaturePanel.h"

#include <fmt/format.h>

#include "backend/Endpoints/JourneyBackendApi.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "home/Idle/AFKPanel.h"
#include "items/Quests/QuestsSystem.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

// Without player data the energy counts as 0, so a sweep with a positive cost is refused.
int PlayerEnergy() { return PlayerData::storageData ? PlayerData::storageData->Energy : 0; }

void ShowMessage(const std::string& text) {
  HUDSystem* hud = HUDSystem::Existing();
  if (ShowMessagePanel* box = hud ? hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true) : nullptr)
    box->Show(text, nullptr);
}

}  // namespace

void IdleFeaturePanel::Awake() {
  Panel::Awake();
  // The listeners hold this reference instead of a raw pointer and test it on each click, so a
  // click without a live panel does nothing.
  engine::Ref<IdleFeaturePanel> self(this);
  auto bind = [&self](const engine::Ref<engine::Button>& button, void (IdleFeaturePanel::*action)()) {
    if (button) button->onClick().AddListener([self, action] {
        if (IdleFeaturePanel* p = self.get()) (p->*action)();
      });
  };
  bind(btnIdle, &IdleFeaturePanel::OnIdle);
  bind(btnStartTravel, &IdleFeaturePanel::OnStartTravel);
  bind(btnPlus, &IdleFeaturePanel::OnPlus);
  bind(btnMinus, &IdleFeaturePanel::OnMinus);
}

void IdleFeaturePanel::Show(const std::any& data, bool duplicated) {
  Panel::Show(data, duplicated);
  // The popup starts hidden on each show; OnIdle opens it.
  if (afkPanel) afkPanel->gameObject().SetActive(false);
  UpdateEnergy();
  RefreshButtons();
}

// Through the panel manager: a screen only switched off stays on its stack and comes back with the next hide.
void IdleFeaturePanel::OnClose() {
  if (HUDSystem::Instance() != nullptr) {
    HideDelay();
  } else {
    gameObject().SetActive(false);
  }
}

void IdleFeaturePanel::UpdateEnergy() {
  if (txtTotalSweep) txtTotalSweep->SetText(fmt::format("x{} Rewards", _currentStack));
  // A stack of 3 at 5 energy each costs 15: the label is red with 14 energy and white with 15.
  const int cost = _energyPerStack * _currentStack;
  if (txtEnergyCost)
    txtEnergyCost->SetText(PlayerEnergy() < cost ? fmt::format("<color=#FF0000>-{}</color>", cost)
                                                 : fmt::format("<color=white>-{}</color>", cost));
}

void IdleFeaturePanel::OnPlus() {
  // Steps of 2 from 1 give 1, 3 and 5; at 5 the check stops the next step. The limits are tested
  // here as well as in RefreshButtons, so the count holds even if a button is still interactable.
  if (_currentStack < _maxStack) {
    _currentStack += 2;
    UpdateEnergy();
  }
  RefreshButtons();
}

void IdleFeaturePanel::OnMinus() {
  if (_currentStack > 1) {
    _currentStack -= 2;
    UpdateEnergy();
  }
  RefreshButtons();
}

void IdleFeaturePanel::RefreshButtons() {
  if (btnPlus) btnPlus->SetInteractable(_currentStack < _maxStack);
  if (btnMinus) btnMinus->SetInteractable(_currentStack > 1);
}

void IdleFeaturePanel::OnIdle() {
  if (afkPanel) afkPanel->gameObject().SetActive(true);
}

void IdleFeaturePanel::OnStartTravel() {
  if (_sweeping) return;
  engine::Forget(Sweep());
}

engine::Task<void> IdleFeaturePanel::Sweep() {
  // The cost is fixed before the await, so changing the stack while the request runs does not
  // alter what this sweep deducts.
  const int cost = _energyPerStack * _currentStack;
  if (PlayerEnergy() < cost) {
    ShowMessage(kNotEnoughEnergy);
    co_return;
  }
  _sweeping = true;
  auto [ok, rewards, message] = co_await JourneyBackendApi::JourneySweep(_currentStack);
  // Cleared before the result is examined, so a failed request also leaves the start button
  // usable.
  _sweeping = false;
  if (!ok) {
    ShowMessage(message);
    co_return;
  }
  ShopRewardPanel* popup = ShopRewardPanel::Open();
  if (QuestsSystem* quests = QuestsSystem::Ins()) quests->IncrementQuestMilestone(QuestKey::UseSweep, 1);
  // Without a popup the rewards are still earned through the static call; only the display is
  // missing.
  if (popup != nullptr) {
    popup->ShowAndEarnRewards(rewards, nullptr);
  } else {
    ShopRewardPanel::EarnRewards(rewards);
  }
  // Exactly one of the two paths spends the energy: the manager when it exists, otherwise the
  // stored number directly.
  if (EnergyManager* energy = EnergyManager::GetInstance()) {
    energy->UseEnergy(cost);
  } else if (PlayerData::storageData) {
    PlayerData::storageData->Energy -= cost;
  }
  // The spent energy can turn the same cost unaffordable, so the label's colour is worked out
  // again.
  UpdateEnergy();
}

}  // namespace OrvaneTeam
