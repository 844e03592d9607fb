/*
 * Guides the player through opening free rare chests in the shop, the item chest first and then
 * the character chest. It makes sure the player owns one of each, opens the shop, and runs the
 * same claim routine for each zone that has a free entry: scroll, tap, wait for the reward,
 * confirm. Screens and buttons appear in their own time, so the routine checks for them frame by
 * frame and holds them by Ref in case they close.
 */
#include "tutorial/Tutorial03ClaimChest.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerShop.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Hub/BottomPanel.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "items/Shop/ShopChestUI.h"
#include "items/Shop/ShopGachaZone.h"
#include "items/Shop/ShopPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// Gives the first entry that is rare, of the wanted type and free. The pointer leads into the
// shop's own list, so use it before that list changes; the callers here only test it for null.
const ShopFreeChestsData* FreeRareEntry(const PlayerShop* shop, EChestType type) {
  if (shop == nullptr) return nullptr;
  for (const ShopFreeChestsData& entry : shop->freeChestsDatas)
    if (entry.chestRarity == EChestRarity::rare && entry.chestType == type && entry.isFree) return &entry;
  return nullptr;
}

// Tops up to one instead of adding: a count of 0 becomes 1 and a count of 2 stays 2, so running
// the step again does not pile up chests.
void GrantOneWhenNone(PlayerShop& shop, ChestID id) {
  if (shop.GetChestCount(id) <= 0) shop.EarnChest(id, 1);
}

// Active in the hierarchy means the button and all its parents are on; a button inside a hidden
// parent does not count.
bool ButtonActive(const engine::Button* button) {
  return button != nullptr && button->gameObject().activeInHierarchy();
}

}  // namespace

engine::Routine Tutorial03ClaimChest::IERun() {
  auto hud = [] { return HUDSystem::Existing(); };
  auto bar = [&hud]() -> BottomPanel* { return hud() ? hud()->bottomPanel.get() : nullptr; };

  co_await engine::WaitForSeconds{0.5f};
  PlayerStorageDataEntity* state = PlayerData::storageData.get();
  PlayerShop* shop = state ? state->shop.get() : nullptr;
  if (shop != nullptr) {
    GrantOneWhenNone(*shop, ChestID::character_rare_chest);
    GrantOneWhenNone(*shop, ChestID::item_rare_chest);
  }
  co_await FocusButton(bar() ? bar()->ShopBtn.get() : nullptr, "shop button");

  Track("equipment_shop");
  // Both answers are taken before the first claim, so opening the item chest cannot change whether
  // the character chest is offered.
  const bool hasItem = FreeRareEntry(shop, EChestType::item) != nullptr;
  const bool hasCharacter = FreeRareEntry(shop, EChestType::character) != nullptr;
  engine::Ref<ShopPanel> shopPanel(hud() ? hud()->GetActivePanel<ShopPanel>() : nullptr);
  co_await engine::WaitForSeconds{0.5f};

  // One free rare chest of a zone: scroll to it, tap its one-chest button, confirm its reward.
  auto claim = [&](bool itemZone) -> engine::Routine {
    const char* free = itemZone ? "equipment_free_1" : "equipment_free_2";
    const char* clickFree = itemZone ? "equipment_click_free_1" : "equipment_click_free_2";
    const char* confirm = itemZone ? "equipment_click_confirm_1" : "equipment_click_confirm_2";
    while (shopPanel && !shopPanel->IsDoneSetup()) co_await engine::NextFrame{};
    if (!shopPanel) {
      engine::Debug::LogWarning("Tutorial | Tut_03_Claim_Chest: the shop closed, chest skipped");
      co_return;
    }
    // Each zone reports its free event once: the character zone here, the item zone further down
    // after its button was tapped.
    Track(itemZone ? "equipment_click_shop" : free);
    ShopGachaZone* zone = itemZone ? shopPanel->EquipmentGachaZone() : shopPanel->CharacterGachaZone();
    engine::Ref<ShopChestUI> chest(zone ? zone->RareChestUI() : nullptr);
    if (!chest) {
      engine::Debug::LogWarning("Tutorial | Tut_03_Claim_Chest: no rare chest in the zone, chest skipped");
      co_return;
    }
    // Shared with the scroll callback, which may run after this routine has ended; a reference to
    // a local flag would then be dangling.
    auto scrolled = std::make_shared<bool>(false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&chest->transform()))
      shopPanel->ScrollTo(*rect, [scrolled] { *scrolled = true; });
    else
      *scrolled = true;
    // Only the character zone waits for the scroll to finish. The wait also ends if the shop
    // closes, since the callback might then not come.
    if (!itemZone)
      while (!*scrolled && shopPanel) co_await engine::NextFrame{};
    while (chest && !ButtonActive(chest->X1Btn())) co_await engine::NextFrame{};
    // The loop above also stops when the chest is gone, so this tells the two endings apart.
    if (!chest) co_return;
    co_await FocusButton(chest->X1Btn(), "one-chest button");
    if (itemZone) Track(free);
    co_await engine::WaitForSeconds{0.5f};

    ShopRewardPanel* reward = nullptr;
    // The HUD is asked again every frame, because the reward panel opens some time after the tap.
    while ((reward = hud() ? hud()->GetActivePanel<ShopRewardPanel>() : nullptr) == nullptr)
      co_await engine::NextFrame{};
    Track(clickFree);
    engine::Ref<ShopRewardPanel> popup(reward);
    while (popup && !ButtonActive(popup->confirmBtn.get())) co_await engine::NextFrame{};
    // The popup may have closed before its confirm button came up; there is then nothing left to
    // confirm.
    if (!popup) co_return;
    co_await FocusButton(popup->confirmBtn.get(), "reward confirm button");
    Track(confirm);
    co_await engine::WaitForSeconds{0.5f};
  };

  // The claims run one after the other. The lambda uses this routine's locals by reference, which
  // holds because each claim is awaited before the routine goes on.
  if (hasItem) co_await claim(true);
  if (hasCharacter) co_await claim(false);
  co_await FocusButton(bar() ? bar()->AdventureBtn.get() : nullptr, "adventure button");
}

}  // namespace OrvaneTeam
