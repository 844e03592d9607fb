/*
 * Shows one owned item with its next level, the cost and its stats, and runs the upgrade, swap and
 * dismantle actions on it. Setup keeps a copy of the item, and each button acts on that copy. An
 * upgrade writes the reply into the player state, reads the item back from there and calls Setup
 * again, so the next tap starts from the new level. A dismantle asks first, then reloads the
 * inventory and closes the popup. Both requests share one latch, so they cannot overlap.
 */
#include "home/Heroes/Gear/ItemUpgradeGroup.h"

#include <memory>

#include <fmt/format.h>

#include "backend/Api/ApiExt.h"
#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/Gear/GearRecords.h"
#include "home/Heroes/Gear/GearSlotFrame.h"
#include "home/Heroes/Gear/GearUpgradePanel.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "items/Equipment/ItemStatInformTemplate.h"
#include "ui_shell/ConfirmPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

namespace {
constexpr const char* kDismantleQuestion = "Do you really want to dismantle your equipment?";
constexpr const char* kDismantleFailed = "Disintegreate item failed for some reason!";

// Looked up anew on each use, since the panel may have closed while a request was out.
HeroDetailPanel* ActiveDetail() {
  HUDSystem* hud = HUDSystem::Existing();
  return hud ? hud->GetActivePanel<HeroDetailPanel>() : nullptr;
}
}  // namespace

// Colours a cost by whether the player can pay it. With 300 owned a cost of 500 is red; with
// exactly 500 it is white, as the comparison is strict. Without loaded player data it is white
// too.
std::string ItemUpgradeGroup::CostLabel(int64_t cost, CurrencyId currency) {
  const bool shortOf =
      PlayerData::storageData && PlayerResourceExts::GetCurrency(*PlayerData::storageData, currency) < Currency(cost);
  return fmt::format("<color={}>{}</color>", shortOf ? GameData::redCol : GameData::whiteCol, cost);
}

void ItemUpgradeGroup::Start() {
  engine::Ref<ItemUpgradeGroup> self(this);
  auto bind = [&](engine::Button* button, void (ItemUpgradeGroup::*handler)()) {
    if (button == nullptr) return;
    button->onClick().AddListener([self, handler] {
      if (ItemUpgradeGroup* group = self.get()) (group->*handler)();
    });
  };
  bind(btnOpenSwapPanel.get(), &ItemUpgradeGroup::OnOpenSwapBtn);
  bind(btnUpgrade.get(), &ItemUpgradeGroup::OnUpgradeBtn);
  bind(btnDisintegrate.get(), &ItemUpgradeGroup::OnDisintegrateBtn);
  HeroDetailPanel* detail = ActiveDetail();
  // The slot buttons are wired only if the detail panel is active when Start runs; the three
  // buttons above work without it.
  if (detail == nullptr || !detail->heroDetailTabGear) return;
  engine::Ref<HeroDetailTabGear> tab = detail->heroDetailTabGear;
  for (ItemTypes kind : engine::EnumValues<ItemTypes>()) {
    engine::Button* button = slotButtons[static_cast<std::size_t>(kind)].get();
    if (button == nullptr) continue;
    // A slot button goes through the gear tab, which shows the popup again and chooses the upgrade
    // group or the swap list for that kind.
    button->onClick().AddListener([tab, kind] {
      if (HeroDetailTabGear* gear = tab.get()) gear->OnBtnGear(kind);
    });
  }
}

void ItemUpgradeGroup::UpdateItemSlots(const PlayerCharacter& hero) {
  PlayerHeroSlotData* slot = nullptr;
  // For a hero without a slot the frames keep their last look.
  if (!HeroSlotExt::GetHeroSlotData(hero.id, slot)) return;
  GearSlotFrame::SetupAll(slotFrames, *slot);
}

// Redraws the whole group from one item and makes it the target of the buttons. Later changes to
// the stored item do not reach this copy, so Setup must be called again after each change.
void ItemUpgradeGroup::Setup(const PlayerItemData& item) {
  currentPlayerItemData = item;
  if (HeroDetailPanel* detail = ActiveDetail(); detail != nullptr && detail->GetPlayerCharacter() != nullptr)
    UpdateItemSlots(*detail->GetPlayerCharacter());
  // The frame's own level is hidden because the old and new levels have their own texts.
  if (gearSlotFrame) gearSlotFrame->Setup(GearSlotFrame::EntryOf(item), true);
  if (txtChosenItemName) txtChosenItemName->SetText(item.itemName);
  if (txtOldLevel) txtOldLevel->SetText(fmt::format("Lv.{}", item.level));
  if (txtNewLevel) txtNewLevel->SetText(fmt::format("Lv.{}", item.level + 1));
  // One amount serves both currencies, but each label is coloured by its own balance. An item at
  // level 4 shows Lv.4 and Lv.5 and pays UpgradeCost(4), the cost of leaving the current level.
  const int64_t cost = UpgradeCost(item.level);
  if (txtCoinAmount) txtCoinAmount->SetText(CostLabel(cost, CurrencyId::coin));
  if (txtHammerAmount) txtHammerAmount->SetText(CostLabel(cost, CurrencyId::hammer));

  const int nextLevel = item.level + 1;
  if (ItemStatInformTemplate* row = mainStatInform.get()) {
    if (item.mainStats.empty()) row->ClearData();
    for (const ItemStatEntry& stat : item.mainStats) row->Setup(stat.statType, stat.statValue, nextLevel);
  }
  // Counts the rows used so far. With two sub stats and four rows, rows 0 and 1 are filled and
  // rows 2 and 3 cleared, so nothing remains from the item shown before. Stats beyond the last row
  // are logged and dropped.
  std::size_t filled = 0;
  for (const ItemStatEntry& stat : item.subStats) {
    if (filled >= listSubStatInform.size()) {
      engine::Debug::LogError("Error missing stat info item");
      break;
    }
    if (ItemStatInformTemplate* row = listSubStatInform[filled].get()) row->Setup(stat.statType, stat.statValue, nextLevel);
    // A missing row still uses up its place, so that stat is skipped and not moved to the next
    // row.
    ++filled;
  }
  for (std::size_t i = filled; i < listSubStatInform.size(); ++i)
    if (ItemStatInformTemplate* row = listSubStatInform[i].get()) row->ClearData();
}

void ItemUpgradeGroup::EndRequest() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PopupLoading>();
}

void ItemUpgradeGroup::OnUpgradeBtn() {
  if (_requesting.busy()) return;
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  // The item id is passed as a copy, so showing another item meanwhile does not change which one
  // is upgraded. The unchecked TryTake relies on the busy test above.
  AnswerOwner(*this).StartRoutine(
      Upgrade(engine::Ref<ItemUpgradeGroup>(this), currentPlayerItemData.userItemId, *_requesting.TryTake()));
}

// Static and run by AnswerOwner, so an accepted upgrade is stored even if the group is gone by
// then. The hold keeps the latch taken until the routine ends on any path.
engine::Routine ItemUpgradeGroup::Upgrade(engine::Ref<ItemUpgradeGroup> self, std::string userItemId,
                                          RequestLatch::Hold hold) {
  struct Reply {
    bool done = false;
    bool ok = false;
    std::string body;
  };
  auto reply = std::make_shared<Reply>();
  DBHandler* db = DBHandler::GetInstance();
  // Nothing was sent, so this way out only logs and hides the loading popup.
  if (db == nullptr) {
    engine::Debug::LogError("Upgrade Item fail: no server client");
    EndRequest();
    co_return;
  }
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_UPGRADE_ITEM, userItemId, ""), "{}",
      [reply](const std::string& body) { *reply = {true, true, body}; },
      [reply](const std::string& body) { *reply = {true, false, body}; });
  co_await engine::WaitUntil{[reply] { return reply->done; }};
  if (!reply->ok) {
    engine::Debug::LogError("Upgrade Item fail: " + reply->body);
    EndRequest();
    ShowMessagePanel::ShowRefusal(reply->body);
    co_return;
  }
  UpgradeItemCallBack message;
  std::string error;
  auto* loader = Tessmor::UserDataLoader::GetInstance();
  // The item is required as well as the data, and all tests come before the first write, so a
  // failed reply leaves the player state untouched.
  if (!engine::json::TryParse(reply->body, message, error) || message.code != DBHandler::CODE_SUCCESS || !message.data ||
      !message.data->item || loader == nullptr) {
    engine::Debug::LogError("Upgrade Item fail!!!!");
    EndRequest();
    ShowMessagePanel::ShowRefusal(reply->body);
    co_return;
  }
  loader->AssignCurrencyData(message.data->currencies);
  loader->AssignSingleItem(*message.data->item);
  loader->UpdateHeroSlotData(message.data->heroSlot);
  if (HeroDetailPanel* detail = ActiveDetail()) detail->UpdateGearGroup();
  // Read back by id after AssignSingleItem, so the group shows the stored item and not the raw
  // reply.
  const PlayerItemData* upgraded =
      PlayerData::storageData ? PlayerData::storageData->listPlayerItems.TryGet(userItemId) : nullptr;
  ItemUpgradeGroup* group = self.get();
  // A hidden or destroyed group is not redrawn; the player state is already up to date.
  if (upgraded != nullptr && group != nullptr && group->gameObject().activeInHierarchy()) group->Setup(*upgraded);
  EndRequest();
}

void ItemUpgradeGroup::OnOpenSwapBtn() {
  HUDSystem* hud = HUDSystem::Existing();
  if (GearUpgradePanel* popup = hud ? hud->GetActivePanel<GearUpgradePanel>() : nullptr)
    popup->SetupEquipGroup(currentPlayerItemData.itemType, currentPlayerItemData);
}

void ItemUpgradeGroup::OnDisintegrateBtn() {
  // This only avoids a pointless question. The latch is not taken while the question is open, so
  // DisintegrateItem has to test again.
  if (_requesting.busy()) return;
  HUDSystem* hud = HUDSystem::Existing();
  ConfirmPanel* confirm = hud ? hud->Show<ConfirmPanel>(ShowType::KeepCurrent, true) : nullptr;
  if (confirm == nullptr) return;
  engine::Ref<ItemUpgradeGroup> self(this);
  confirm->Show(kDismantleQuestion, [self] {
    if (ItemUpgradeGroup* group = self.get(); group != nullptr) engine::Forget(group->DisintegrateItem());
  }, nullptr);
  confirm->MoveOverCharacterModel();
}

engine::Task<void> ItemUpgradeGroup::DisintegrateItem() {
  std::optional<RequestLatch::Hold> hold = _requesting.TryTake();
  // Another request may have started between the question and the answer; the dismantle is then
  // dropped silently.
  if (!hold) co_return;
  engine::Ref<ItemUpgradeGroup> self(this);
  HUDSystem* hud = HUDSystem::Existing();
  if (hud != nullptr) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  try {
    // The id is read before the first suspension, so the request keeps the item that was shown
    // when the player confirmed.
    const std::string body = ApiExt::WriteBody(DisintegrateItemSender{currentPlayerItemData.userItemId, 1});
    auto response = co_await ApiExt::SendRequest<UpgradeHeroSlotWrapper>(
        ApiExt::CreateApiRequest(ApiTypes::EquipmentDisintegration, body, "application/json"));
    std::string data;
    std::string error;
    // Serialized only for the log line; the result is not used for anything else.
    engine::json::TrySerialize(response.data, data, error);
    engine::Debug::Log(fmt::format("Disintegrate item response data: {}", data));
    // Fetched again after the wait, because the pointer taken before it may no longer be valid.
    hud = HUDSystem::Existing();
    if (!ApiExt::IsSuccess(response)) {
      if (hud != nullptr) {
        hud->Hide<PopupLoading>();
        hud->Hide<GearUpgradePanel>();
        if (ShowMessagePanel* box = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true))
          box->Show(kDismantleFailed, nullptr);
      }
      engine::Debug::LogError("Dismantle item failed!");
      co_return;
    }
    auto* loader = Tessmor::UserDataLoader::GetInstance();
    if (loader != nullptr) {
      auto reloaded = std::make_shared<bool>(false);
      // Either outcome ends the wait. The server has already accepted the dismantle, so the
      // currencies and slots below are applied even if the reload failed.
      loader->GetUserItemData([reloaded] { *reloaded = true; }, [reloaded] { *reloaded = true; });
      co_await engine::WaitUntilAsync([reloaded] { return *reloaded; });
      // The loader too may have gone during the wait, so it is looked up again and tested again.
      loader = Tessmor::UserDataLoader::GetInstance();
    }
    if (loader != nullptr) {
      loader->AssignCurrencyData(response.data.currencies);
      loader->UpdateHeroSlotData(response.data.heroSlot);
    }
    if (HeroDetailPanel* detail = ActiveDetail()) detail->UpdateGearGroup();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Dismantle item failed: ") + e.what());
  }
  // Reached after success and after a caught exception, so neither leaves the loading popup up.
  // The gear popup closes as well, as the item it showed may no longer exist.
  hud = HUDSystem::Existing();
  if (hud != nullptr) {
    hud->Hide<PopupLoading>();
    hud->Hide<GearUpgradePanel>();
  }
}

}  // namespace OrvaneTeam
