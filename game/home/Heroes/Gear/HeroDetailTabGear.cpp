/*
 * Shows the gear of the hero on the detail panel and runs the two requests that change it as a
 * whole. UpdateGearGroup copies the hero from the panel, finds the formation slot that holds it
 * and draws the frames; the requests then use that slot's key. Each request takes the latch, shows
 * the loading popup, posts, waits for the reply, writes the result to the player state through the
 * loader and finishes in EndRequest. The request routines are static and reach the tab only
 * through a Ref, so they can finish without it.
 */
#include "home/Heroes/Gear/HeroDetailTabGear.h"

#include <memory>

#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/Gear/GearRecords.h"
#include "home/Heroes/Gear/GearSlotFrame.h"
#include "home/Heroes/Gear/GearUpgradePanel.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "items/ItemExt.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

namespace {
// The outcome of one post: done ends the waiting, ok says only that the transfer worked, and body
// holds the text in either case. A refusal by the server can still arrive with ok true and is
// found by its code.
struct Reply {
  bool done = false;
  bool ok = false;
  std::string body;
};

// Posts an empty JSON object for one formation slot and returns at once with a reply to be polled.
// The slot travels as its number, so Slot03 is sent as "2". Without a server client the reply is
// already done and failed, so the caller's wait ends immediately.
std::shared_ptr<Reply> PostEmpty(const char* path, FormationSlots slot) {
  auto reply = std::make_shared<Reply>();
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) {
    *reply = {true, false, "no server client"};
    return reply;
  }
  // Both callbacks share ownership of the reply, which keeps it alive even if the waiting routine
  // goes away first.
  db->Post(
      DBHandler::ConfigAPI(path, std::to_string(static_cast<int>(slot)), ""), "{}",
      [reply](const std::string& body) { *reply = {true, true, body}; },
      [reply](const std::string& body) { *reply = {true, false, body}; });
  return reply;
}
}  // namespace

bool HeroDetailTabGear::AllSlotsFilled(const PlayerHeroSlotData& slot) {
  for (ItemTypes kind : engine::EnumValues<ItemTypes>()) {
    const PlayerHeroSlotItemData* entry = slot.equipmentSlots.TryGet(kind);
    if (entry == nullptr || !GearSlotFrame::Names(*entry)) return false;
  }
  return true;
}

void HeroDetailTabGear::Start() {
  engine::Ref<HeroDetailTabGear> self(this);
  auto bind = [&](engine::Button* button, void (HeroDetailTabGear::*handler)()) {
    if (button == nullptr) return;
    // The handler is called through a checked Ref, so a click cannot reach a destroyed tab.
    button->onClick().AddListener([self, handler] {
      if (HeroDetailTabGear* tab = self.get()) (tab->*handler)();
    });
  };
  bind(btnQuickEquip.get(), &HeroDetailTabGear::QuickEquipGear);
  bind(btnUpgradeAll.get(), &HeroDetailTabGear::UpgradeAllGear);
  for (ItemTypes kind : engine::EnumValues<ItemTypes>()) {
    engine::Button* button = slotButtons[static_cast<std::size_t>(kind)].get();
    if (button == nullptr) continue;
    button->onClick().AddListener([self, kind] {
      if (HeroDetailTabGear* tab = self.get()) tab->OnBtnGear(kind);
    });
  }
}

void HeroDetailTabGear::OnBtnGear(ItemTypes kind) {
  currentItemType = kind;
  PlayerHeroSlotData* slot = nullptr;
  // A hero that sits in no formation slot has nothing to dress, so no popup opens, though the
  // chosen kind is already remembered.
  if (!playerCharacter || !HeroSlotExt::GetHeroSlotData(playerCharacter->id, slot)) return;
  HUDSystem* hud = HUDSystem::Existing();
  GearUpgradePanel* popup = hud ? hud->Show<GearUpgradePanel>(ShowType::KeepCurrent, true) : nullptr;
  if (popup == nullptr) return;
  // This must come before the setup calls: SetupEquipGroup reads the tab to learn which slot to
  // dress.
  popup->gearTab = engine::Ref<HeroDetailTabGear>(this);
  const PlayerHeroSlotItemData* entry = slot->equipmentSlots.TryGet(kind);
  // A worn entry whose item left the inventory opens the swap list.
  const PlayerItemData* worn = entry != nullptr && GearSlotFrame::Names(*entry) ? ItemExt::GetEquipmentData(*slot, kind) : nullptr;
  if (worn != nullptr) {
    popup->SetupUpgradeGroup(*worn);
  } else {
    popup->SetupEquipGroup(kind, std::nullopt);
  }
}

void HeroDetailTabGear::OnEnable() { UpdateGearGroup(); }

void HeroDetailTabGear::UpdateGearGroup() {
  HUDSystem* hud = HUDSystem::Existing();
  HeroDetailPanel* detail = hud ? hud->GetActivePanel<HeroDetailPanel>() : nullptr;
  // With no active detail panel the tab keeps the hero and the deployed state from its last
  // update.
  if (detail != nullptr) {
    playerCharacter = detail->GetPlayerCharacter() ? std::optional<PlayerCharacter>(*detail->GetPlayerCharacter())
                                                   : std::nullopt;
    isDeployed = detail->IsDeployedCharacter();
  }
  if (txtUndeployed) txtUndeployed->gameObject().SetActive(!isDeployed);
  if (gear_equipGroup) gear_equipGroup->SetActive(isDeployed);
  if (detail != nullptr) detail->UpdateUpgradeGroup();

  // Slot01 stands in until the hero's own slot is found, and remains when there is none.
  currentFormationSlot = FormationSlots::Slot01;
  PlayerHeroSlotData* slot = nullptr;
  // Leaving here keeps the frames as last drawn; for an undeployed hero the group around them is
  // hidden above.
  if (!playerCharacter || !HeroSlotExt::GetHeroSlotData(playerCharacter->id, slot) || !PlayerData::storageData) return;
  // The key is found by comparing addresses, which works only while GetHeroSlotData points into
  // this same table and not at a copy.
  for (const auto& [key, data] : PlayerData::storageData->listPlayerHeroSlots)
    if (&data == slot) currentFormationSlot = key;
  GearSlotFrame::SetupAll(slotFrames, *slot);
}

// The common end of both requests. It must run on every way out, or the loading popup would stay
// up. The redraw is skipped for a hidden or destroyed tab, and OnEnable catches up when the tab is
// shown again.
void HeroDetailTabGear::EndRequest(const engine::Ref<HeroDetailTabGear>& self) {
  if (HeroDetailTabGear* tab = self.get(); tab != nullptr && tab->gameObject().activeInHierarchy()) tab->UpdateGearGroup();
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PopupLoading>();
}

void HeroDetailTabGear::QuickEquipGear() {
  if (_requesting.busy()) return;
  HUDSystem* hud = HUDSystem::Existing();
  if (hud != nullptr) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  const PlayerHeroSlotData* slot =
      PlayerData::storageData ? PlayerData::storageData->listPlayerHeroSlots.TryGet(currentFormationSlot) : nullptr;
  // A full slot is answered locally without a request. The latch has not been taken yet, so there
  // is nothing to release on this return.
  if (slot != nullptr && AllSlotsFilled(*slot)) {
    if (hud != nullptr) {
      if (ShowMessagePanel* box = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true))
        box->Show("All item slots are equipped!", nullptr);
      hud->Hide<PopupLoading>();
    }
    return;
  }
  // TryTake is dereferenced without a test, which relies on the busy check at the top and on
  // nothing taking the latch in between.
  AnswerOwner(*this).StartRoutine(
      QuickEquip(engine::Ref<HeroDetailTabGear>(this), currentFormationSlot, *_requesting.TryTake()));
}

// The hold is a by-value parameter and lives in the coroutine's frame, so the latch stays taken
// until the routine ends, whichever co_return it leaves by.
engine::Routine HeroDetailTabGear::QuickEquip(engine::Ref<HeroDetailTabGear> self, FormationSlots slot,
                                              RequestLatch::Hold hold) {
  auto reply = PostEmpty(DBHandler::API_QUICK_EQUIP_ITEM, slot);
  co_await engine::WaitUntil{[reply] { return reply->done; }};
  QuickEquipItemCallback message;
  std::string error;
  if (!reply->ok) {
    engine::Debug::LogError("Equip Item fail: " + reply->body);
    // The loading popup goes away before the refusal box is shown.
    EndRequest(self);
    ShowMessagePanel::ShowRefusal(reply->body);
    co_return;
  }
  // The code is read only after a successful parse; a malformed reply is treated like a refusal.
  if (!engine::json::TryParse(reply->body, message, error) || message.code != DBHandler::CODE_SUCCESS) {
    engine::Debug::LogError("Equip Item fail!!!!");
    EndRequest(self);
    ShowMessagePanel::ShowRefusal(reply->body);
    co_return;
  }
  // Three states: no value while the reload runs, then true or false. Without a loader it stays
  // empty, which the check below counts as a failure, so the loader is known to exist after it.
  auto reloaded = std::make_shared<std::optional<bool>>();
  auto* loader = Tessmor::UserDataLoader::GetInstance();
  if (loader != nullptr) {
    loader->GetUserItemData([reloaded] { *reloaded = true; }, [reloaded] { *reloaded = false; });
    co_await engine::WaitUntil{[reloaded] { return reloaded->has_value(); }};
  }
  if (!reloaded->value_or(false)) {
    engine::Debug::LogError("Equip Item fail: the owned items did not reload");
    EndRequest(self);
    co_return;
  }
  // The slots follow the item reload because OnBtnGear treats a worn entry without an owned item
  // as if nothing were worn.
  if (message.data) loader->UpdateHeroSlotData(*message.data);
  EndRequest(self);
}

void HeroDetailTabGear::UpgradeAllGear() {
  if (_requesting.busy()) return;
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  AnswerOwner(*this).StartRoutine(
      UpgradeAll(engine::Ref<HeroDetailTabGear>(this), currentFormationSlot, *_requesting.TryTake()));
}

engine::Routine HeroDetailTabGear::UpgradeAll(engine::Ref<HeroDetailTabGear> self, FormationSlots slot,
                                              RequestLatch::Hold hold) {
  auto reply = PostEmpty(DBHandler::API_UPGRADE_ALL_ITEM, slot);
  co_await engine::WaitUntil{[reply] { return reply->done; }};
  if (!reply->ok) {
    engine::Debug::LogError("Upgrade Item fail: " + reply->body);
    EndRequest(self);
    ShowMessagePanel::ShowRefusal(reply->body);
    co_return;
  }
  UpgradeAllItemCallBack message;
  std::string error;
  auto* loader = Tessmor::UserDataLoader::GetInstance();
  // Everything needed is checked before the first write, so a bad reply changes no player state.
  // Unlike quick equip, this one also requires the data part.
  if (!engine::json::TryParse(reply->body, message, error) || message.code != DBHandler::CODE_SUCCESS || !message.data ||
      loader == nullptr) {
    engine::Debug::LogError("Upgrade Item fail!!!!");
    EndRequest(self);
    ShowMessagePanel::ShowRefusal(reply->body);
    co_return;
  }
  // The reply carries the new currencies, items and slots itself, so no reload is needed. All
  // three are applied before EndRequest, whose redraw reads the updated slots.
  loader->AssignCurrencyData(message.data->currencies);
  for (const ItemConfigWrapper& item : message.data->items) loader->AssignSingleItem(item);
  loader->UpdateHeroSlotData(message.data->heroSlot);
  EndRequest(self);
}

}  // namespace OrvaneTeam
