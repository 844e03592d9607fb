#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class EnergyManager;

// The currency bar at the top of the home scene: gem, coin and energy counts, each with a button to the shop.
// It follows the wallet's change event and the energy manager's, so no count goes stale.
class CurrencyUI : public engine::Behaviour {
 public:
  static constexpr int kGemShopTab = 2;
  static constexpr int kCoinShopTab = 1;
  static constexpr int kEnergyShopTab = 1;

  engine::Ref<engine::Text> _gemTxt, _coinTxt, _energyTxt;
  engine::Ref<engine::Button> btnGem, btnCoin, btnEnergy;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Refresh();
  // Highlights the Shop tab, then opens the shop's Main page at `index` over nothing but the tab bar.
  void OpenShopPopup(int index);
  void OnBtnGemClick();
  void OnBtnCoinClick();
  void OnBtnEnergyClick();

 private:
  engine::Event<>::Handle _currencyHandle = 0;
  engine::Event<>::Handle _energyHandle = 0;
  engine::Ref<EnergyManager> _energy;
};

}  // namespace OrvaneTeam
