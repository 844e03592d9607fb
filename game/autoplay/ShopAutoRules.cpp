#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/TourScript.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "items/Shop/ShopChestUI.h"
#include "items/Shop/ShopChooseOption.h"
#include "items/Shop/ShopChoosePanel.h"
#include "items/Shop/ShopDailyPackUI.h"
#include "items/Shop/ShopDailyPacks.h"
#include "items/Shop/ShopGachaZone.h"
#include "items/Shop/ShopPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

// What the tour picked on the way: the chest tile it opens and the kind of choice it makes. Looked up again on
// each step, as the shop redraws its tiles between them.
struct ShopVisit {
  engine::Ref<ShopChestUI> chest;
  bool claimsPack = false;
  std::optional<EChestType> choice;
};

ShopPanel* OpenShop() {
  HUDSystem* hud = HUDSystem::Existing();
  ShopPanel* shop = hud != nullptr ? hud->GetActivePanel<ShopPanel>() : nullptr;
  return shop != nullptr && shop->gameObject().activeInHierarchy() ? shop : nullptr;
}

// The shop has loaded and nothing of an earlier action is still on screen: no loading popup, no reward popup,
// no message, no choice.
bool Settled(const ShopPanel& shop) {
  HUDSystem* hud = HUDSystem::Existing();
  if (!shop.IsDoneSetup() || hud == nullptr) return false;
  if (hud->IsShowingPanel<PopupLoading>() || hud->IsShowingPanel<ShopRewardPanel>() ||
      hud->IsShowingPanel<ShopChoosePanel>())
    return false;
  ShowMessagePanel* box = ShowMessagePanel::Instance.get();
  return box == nullptr || !box->gameObject().activeInHierarchy();
}

// A step on the open shop: Done when the shop is not open (its tab is locked or an earlier step left it).
template <class F>
TourAction OnShop(std::string step, F act) {
  return {std::move(step), [act](AutoPlayer& player) {
            ShopPanel* shop = OpenShop();
            return shop != nullptr ? act(player, *shop) : TourStep::Done;
          }};
}

// The tab button that scrolls the list to a section, a player's way to bring a tile into view.
engine::Button* TabFor(const ShopPanel& shop, const engine::GameObject& section) {
  for (const ShopTab& tab : shop._tabs)
    if (tab.button && tab.focusTarget && &tab.focusTarget->gameObject() == &section) return tab.button.get();
  return nullptr;
}

TourStep TapTabOf(AutoPlayer& player, const ShopPanel& shop, const engine::GameObject* section) {
  engine::Button* tab = section != nullptr ? TabFor(shop, *section) : nullptr;
  // Without a tab for it the section is taken as in view.
  if (tab == nullptr) return TourStep::Acted;
  return player.Tap(tab) ? TourStep::Acted : TourStep::Waiting;
}

// The first tile, equipment chests first, rare before normal, with an owned chest or a free single opening.
ShopChestUI* ChestToOpen(const ShopPanel& shop) {
  for (ShopGachaZone* zone : {shop.EquipmentGachaZone(), shop.CharacterGachaZone()}) {
    if (zone == nullptr) continue;
    for (ShopChestUI* tile : {zone->_rareChestUI.get(), zone->_normalChestUI.get()})
      if (tile != nullptr && (tile->chestAmount > 0 || tile->IsX1FreeNow())) return tile;
  }
  return nullptr;
}

ShopDailyPackUI* PackToClaim(const ShopPanel& shop) {
  ShopDailyPacks* zone = shop.ShopDailyPacksZone();
  if (zone == nullptr) return nullptr;
  for (const auto& pack : zone->_packUIs)
    if (pack && pack->_purchaseBtn && pack->_purchaseBtn->interactable() &&
        ShopDailyPackUI::CanPurchase(pack->_packConfig.IapPackageID()))
      return pack.get();
  return nullptr;
}

// Waits for an action's answer and its popups to be settled (the reward popup's confirm is the hub's rule, a
// message's OK the popup rule); Done when the action was not taken.
TourStep SettledAfter(bool taken, const ShopPanel& shop) {
  if (!taken) return TourStep::Done;
  return Settled(shop) ? TourStep::Acted : TourStep::Waiting;
}

std::vector<TourAction> ShopSteps() {
  auto visit = std::make_shared<ShopVisit>();
  // A locked shop tab stays disabled and is passed over; the steps on the shop then have nothing to do.
  TourAction open = TourScript::TapWhenEnabled("shop: open", "ShopBtn");
  return {
      {open.name,
       [visit, tap = open.act](AutoPlayer& player) {
         *visit = ShopVisit{};
         return tap(player);
       }},
      OnShop("shop: to a chest owned or free",
             [visit](AutoPlayer& player, ShopPanel& shop) {
               if (!Settled(shop)) return TourStep::Waiting;
               visit->chest = engine::Ref<ShopChestUI>(ChestToOpen(shop));
               if (!visit->chest) return TourStep::Done;
               ShopGachaZone* zone = visit->chest->_shopGachaZone.get();
               return TapTabOf(player, shop, zone != nullptr ? &zone->gameObject() : nullptr);
             }),
      OnShop("shop: open the chest",
             [visit](AutoPlayer& player, ShopPanel&) {
               if (!visit->chest) return TourStep::Done;
               return player.Tap(visit->chest->X1Btn()) ? TourStep::Acted : TourStep::Waiting;
             }),
      OnShop("shop: chest rewards confirmed",
             [visit](AutoPlayer&, ShopPanel& shop) { return SettledAfter(static_cast<bool>(visit->chest), shop); }),
      OnShop("shop: to the daily packs",
             [visit](AutoPlayer& player, ShopPanel& shop) {
               if (!Settled(shop)) return TourStep::Waiting;
               visit->claimsPack = PackToClaim(shop) != nullptr;
               if (!visit->claimsPack) return TourStep::Done;
               return TapTabOf(player, shop, shop._dailyPacks.get());
             }),
      OnShop("shop: claim the daily pack",
             [visit](AutoPlayer& player, ShopPanel& shop) {
               ShopDailyPackUI* pack = visit->claimsPack ? PackToClaim(shop) : nullptr;
               if (pack == nullptr) return TourStep::Done;
               return player.Tap(pack->_purchaseBtn.get()) ? TourStep::Acted : TourStep::Waiting;
             }),
      OnShop("shop: daily pack rewards confirmed",
             [visit](AutoPlayer&, ShopPanel& shop) { return SettledAfter(visit->claimsPack, shop); }),
      OnShop("shop: to a choice earned",
             [visit](AutoPlayer& player, ShopPanel& shop) {
               if (!Settled(shop)) return TourStep::Waiting;
               if (ShopPanel::CanChoose(EChestType::item)) {
                 visit->choice = EChestType::item;
               } else if (ShopPanel::CanChoose(EChestType::character)) {
                 visit->choice = EChestType::character;
               } else {
                 return TourStep::Done;
               }
               ShopGachaZone* zone = *visit->choice == EChestType::item ? shop.EquipmentGachaZone()
                                                                        : shop.CharacterGachaZone();
               return TapTabOf(player, shop, zone != nullptr ? &zone->gameObject() : nullptr);
             }),
      OnShop("shop: open the choice",
             [visit](AutoPlayer& player, ShopPanel& shop) {
               if (!visit->choice) return TourStep::Done;
               engine::Button* button = *visit->choice == EChestType::item ? shop.btnItemChooseChest.get()
                                                                           : shop.btnCharacterChooseChest.get();
               return player.Tap(button) ? TourStep::Acted : TourStep::Waiting;
             }),
      // The pick itself is the choice rule's; this waits for it and for the message that follows.
      OnShop("shop: choice picked",
             [visit](AutoPlayer&, ShopPanel& shop) { return SettledAfter(visit->choice.has_value(), shop); }),
      TourScript::TapWhenEnabled("shop: home", "AdventureBtn"),
  };
}

// Whenever the choose-a-reward popup is open: the first option, then the confirm.
bool PickFirstChoice(AutoPlayer& player) {
  HUDSystem* hud = HUDSystem::Existing();
  ShopChoosePanel* choose = hud != nullptr ? hud->GetActivePanel<ShopChoosePanel>() : nullptr;
  if (choose == nullptr || !choose->gameObject().activeInHierarchy() || choose->lstShopChooseOption.empty())
    return false;
  if (!choose->rewardConfigId) {
    ShopChooseOption* first = choose->lstShopChooseOption.front().get();
    return first != nullptr && player.Tap(first->button.get());
  }
  return player.Tap(choose->btnSelect.get());
}

}  // namespace

void RegisterShopAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  // The choice popup closes with a tap beside it; the popup rule must not take that for settling it.
  player.LeaveOpen(std::type_index(typeid(ShopChoosePanel)));
  player.AddRule({"shop choice: first option", AutoPriority::Choice, PickFirstChoice});
  // After the hub's tour of the tabs, before the heroes'.
  player.AddTour(TourScript::Make("shop", 12, ShopSteps()));
}

}  // namespace OrvaneTeam
