/*
 * Keeps the currency counts on screen current and turns taps on their buttons into visits to a
 * shop tab. Refresh is the single drawing path, called by the wallet event, by the energy event
 * and on each enable. The wallet subscription lasts from Awake to OnDestroy, the energy one only
 * from OnEnable to OnDisable.
 */
#include "home/Hub/CurrencyUI.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Energy/EnergyManager.h"
#include "home/Hub/BottomPanel.h"
#include "items/CurrencyExt.h"
#include "ui_shell/HUDSystem.h"
#include "items/Shop/ShopPanel.h"

namespace OrvaneTeam {

void CurrencyUI::Awake() {
  _currencyHandle = CurrencyExt::onCurrencyChanged += engine::Delegate<>(this, &CurrencyUI::Refresh);
  engine::Ref<CurrencyUI> self(this);
  auto bind = [&](engine::Ref<engine::Button>& button, void (CurrencyUI::*handler)()) {
    if (!button) return;
    button->onClick().AddListener([self, handler] {
      if (CurrencyUI* bar = self.get()) (bar->*handler)();
    });
  };
  bind(btnGem, &CurrencyUI::OnBtnGemClick);
  bind(btnCoin, &CurrencyUI::OnBtnCoinClick);
  bind(btnEnergy, &CurrencyUI::OnBtnEnergyClick);
}

void CurrencyUI::OnEnable() {
  if (EnergyManager* energy = EnergyManager::GetInstance()) {
    // The manager is remembered so that OnDisable removes the handle from the very object that
    // issued it, whatever GetInstance returns by then.
    _energy = energy;
    _energyHandle = energy->OnEnergyChanged += engine::Delegate<>(this, &CurrencyUI::Refresh);
  }
  Refresh();
}

void CurrencyUI::OnDisable() {
  if (EnergyManager* energy = _energy.get()) energy->OnEnergyChanged -= _energyHandle;
  _energy = nullptr;
}

void CurrencyUI::OnDestroy() { CurrencyExt::onCurrencyChanged -= _currencyHandle; }

// Rereads all three counts whichever event fired, which lets both events share it.
void CurrencyUI::Refresh() {
  if (_gemTxt) _gemTxt->SetText(std::to_string(CurrencyExt::Amount(CurrencyId::gem)));
  if (_coinTxt) _coinTxt->SetText(std::to_string(CurrencyExt::Amount(CurrencyId::coin)));
  if (_energyTxt) {
    const int energy = PlayerData::storageData ? PlayerData::storageData->Energy : 0;
    const EnergyManager* manager = EnergyManager::GetInstance();
    // Energy is padded to two digits, so 5 of 30 reads 05/30; with no manager the maximum shows as
    // 0.
    _energyTxt->SetText(fmt::format("{:02}/{}", energy, manager ? manager->MaxEnergy : 0));
  }
}

void CurrencyUI::OpenShopPopup(int index) {
  BottomPanel* bar = BottomPanel::Instance();
  // The shop is opened by the action handed to the bar, so without a bar there is nothing to run
  // it.
  if (bar == nullptr) return;
  bar->ActiveShopButton([index] {
    HUDSystem* hud = HUDSystem::Instance();
    if (hud == nullptr) return;
    hud->HideAllPanelExclude<BottomPanel>();
    // Every screen but the tab bar is hidden already: dismissing the current one would take the bar away.
    if (ShopPanel* shop = hud->Show<ShopPanel>(ShowType::KeepCurrent, true))
      shop->SetData(ShopNavigation::Main, index, nullptr);
    if (BottomPanel* bar = BottomPanel::Instance()) bar->RaiseAboveScreens();
  });
}

void CurrencyUI::OnBtnGemClick() { OpenShopPopup(kGemShopTab); }
void CurrencyUI::OnBtnCoinClick() { OpenShopPopup(kCoinShopTab); }
void CurrencyUI::OnBtnEnergyClick() { OpenShopPopup(kEnergyShopTab); }

}  // namespace OrvaneTeam
