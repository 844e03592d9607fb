/*
 * Draws one gear card and carries its equip request from the tap to the refreshed hero panel.
 * Setup stores the item and target slot, then the icon request calls Fill, which draws the rest of
 * the card as well. A tap runs OnEquip, which takes the latch and starts Equip on another object
 * with copies of the item and slot. Equip posts the body, waits, writes the answer into the player
 * state, reloads the owned items and only then refreshes the gear view. Each way out of Equip
 * calls EndEquip, since OnEquip put up the loading popup.
 */
#include "items/Equipment/EquipmentOption.h"

#include <array>
#include <memory>

#include <fmt/format.h>

#include "backend/DB/DBHandler.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "items/Equipment/EquipRecords.h"
#include "items/ItemExt.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

namespace {
// Indexed by the numeric value of ItemStatTypes, so the order here must follow that enum.
constexpr std::array<const char*, 13> kAbbreviations = {"ATK",   "P.DMG", "S.DMG",    "DEF",    "S.DEF",
                                                        "CR.%",  "CR.DMG", "HP",      "HP.RE",  "HEAL.AMP",
                                                        "RE.DMG", "CDR",   "ATK.SPD"};

void SetShown(engine::Component* component, bool shown) {
  if (component != nullptr) component->gameObject().SetActive(shown);
}
}  // namespace

// The cast to an unsigned type turns a negative value into a huge index, so one bound check covers
// both ends and yields "N/A".
std::string EquipmentOption::StatsAbbreviate(ItemStatTypes type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kAbbreviations.size() ? kAbbreviations[index] : "N/A";
}

// Two decimals are printed first, then trimmed from the right: 10 goes "10.00", "10.", "10", while
// 12.5 goes "12.50", "12.5". The point stops the zero loop, so the zero of 10 itself survives.
std::string EquipmentOption::FormatStatValue(float value) {
  std::string text = fmt::format("{:.2f}", static_cast<double>(value));
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A small negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
  if (text == "-0") text = "0";
  return text;
}

std::string EquipmentOption::EquipBody(const PlayerItemData& item, FormationSlots slot) {
  ItemEquipSender sender{item.userItemId, static_cast<int32_t>(slot), static_cast<int32_t>(item.itemType)};
  std::string body;
  std::string error;
  if (!engine::json::TrySerialize(sender, body, error)) engine::Debug::LogError("Equip body not written: " + error);
  return body;
}

// The slots go in as one batch before the gear, because ToHeroSlot carries no gear and the second
// loop supplies it by slot number.
void EquipmentOption::ApplyEquipAnswer(const ItemEquipMessageCallback& reply) {
  auto* loader = Tessmor::UserDataLoader::GetInstance();
  if (loader == nullptr) return;
  std::vector<HeroSlotWrapper> slots;
  slots.reserve(reply.data.size());
  for (const ItemEquipMessageData& entry : reply.data) slots.push_back(entry.ToHeroSlot());
  loader->UpdateHeroSlotData(slots);
  for (const ItemEquipMessageData& entry : reply.data) loader->UpdateEquipmentSlotData(entry.slotNumber, entry.itemSlots);
}

void EquipmentOption::Start() {
  // The listeners hold a Ref and test it at each tap, so a click that outlives the card does
  // nothing.
  engine::Ref<EquipmentOption> self(this);
  for (engine::Button* button : {btnEquip.get(), btnSwap.get()}) {
    if (button == nullptr) continue;
    button->onClick().AddListener([self] {
      if (EquipmentOption* card = self.get()) card->OnEquip();
    });
  }
}

void EquipmentOption::Setup(const PlayerItemData& playerItemData, FormationSlots slot) {
  // The fields are set before the request because a cached icon calls Fill at once, inside Start,
  // and Fill reads itemData.
  itemData = playerItemData;
  formationSlot = slot;
  engine::Ref<EquipmentOption> self(this);
  _icon.Start(*this, itemData.ItemId, itemData.rarity, [self](const std::optional<engine::Sprite>& icon) {
    if (EquipmentOption* card = self.get()) card->Fill(icon);
  });
}

void EquipmentOption::Fill(const std::optional<engine::Sprite>& icon) {
  if (imgEquipmentIcon) imgEquipmentIcon->SetSprite(icon);
  if (imgEquipmentFrame) {
    const GearFrame* frame = gearFrameData ? gearFrameData->GetFrameByRarity(itemData.rarity) : nullptr;
    if (frame != nullptr) {
      imgEquipmentFrame->SetSprite(std::string_view(frame->frame));
    } else {
      imgEquipmentFrame->SetSprite(std::nullopt);
    }
  }
  if (txtEquipmentName) txtEquipmentName->SetText(itemData.itemName);

  // An item without a main stat line has no headline stat.
  const ItemStatEntry* headline = itemData.mainStats.empty() ? nullptr : &itemData.mainStats.front();
  if (txtMainStatName) txtMainStatName->SetText(headline ? StatsAbbreviate(headline->statType) : "");
  if (txtMainStatValue) txtMainStatValue->SetText(headline ? FormatStatValue(headline->statValue) : "");
  if (imgMainStatIcon) {
    const ItemStatIcon* statIcon =
        headline && itemMainStatIcon ? itemMainStatIcon->GetIconByStatType(headline->statType) : nullptr;
    if (statIcon != nullptr) {
      imgMainStatIcon->SetSprite(std::string_view(statIcon->icon));
    } else {
      imgMainStatIcon->SetSprite(std::nullopt);
    }
    SetShown(imgMainStatIcon.get(), headline != nullptr);
  }

  const bool worn = itemData.isEquipped;
  SetShown(btnEquip.get(), !worn);
  SetShown(btnSwap.get(), worn);
  SetShown(imgCharacterIcon.get(), worn);
  SetShown(imgCharacterFrame.get(), worn);
  if (worn && imgCharacterIcon) {
    // itemData.formationSlot is the slot that wears the item now, not the card's own
    // formationSlot, which is where a tap would put it.
    const PlayerHeroSlotData* wearer =
        PlayerData::storageData ? PlayerData::storageData->listPlayerHeroSlots.TryGet(itemData.formationSlot) : nullptr;
    const ObjectData* entry = wearer ? characterDatabase.GetCharacterByName(wearer->characterName) : nullptr;
    if (entry != nullptr) {
      imgCharacterIcon->SetSprite(std::string_view(entry->characterIcon.iconSmall));
    } else {
      imgCharacterIcon->SetSprite(std::nullopt);
    }
  }
}

void EquipmentOption::OnEquip() {
  if (_equipping.busy()) return;
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  // The hold moves into the routine, which keeps the latch busy through the request and the
  // reload.
  AnswerOwner(*this).StartRoutine(Equip(itemData, formationSlot, *_equipping.TryTake()));
}

void EquipmentOption::EndEquip() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PopupLoading>();
}

engine::Routine EquipmentOption::Equip(PlayerItemData itemData, FormationSlots formationSlot, RequestLatch::Hold hold) {
  struct Reply {
    bool done = false;
    bool ok = false;
    std::string body;
  };
  // Both callbacks share ownership of the reply, so an answer that comes after the routine is gone
  // still has somewhere to write.
  auto reply = std::make_shared<Reply>();
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) {
    engine::Debug::LogError("Equip item: no server client");
    EndEquip();
    co_return;
  }
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_EQUIP_ITEM, "", ""), EquipBody(itemData, formationSlot),
      [reply](const std::string& body) { *reply = {true, true, body}; },
      [reply](const std::string& body) { *reply = {true, false, body}; });
  co_await engine::WaitUntil{[reply] { return reply->done; }};

  ItemEquipMessageCallback message;
  std::string error;
  if (!reply->ok) {
    engine::Debug::LogError("Equip item: transfer failed " + reply->body);
    EndEquip();
    ShowMessagePanel::ShowRefusal(reply->body);
    co_return;
  }
  // The parse runs first, so the code is compared only once the body has been read into the
  // message.
  if (!engine::json::TryParse(reply->body, message, error) || message.code != DBHandler::CODE_SUCCESS) {
    engine::Debug::LogError("Equip item: refused " + reply->body);
    EndEquip();
    ShowMessagePanel::ShowRefusal(reply->body);
    co_return;
  }
  ApplyEquipAnswer(message);
  HUDSystem* hud = HUDSystem::Existing();
  if (HeroDetailPanel* detail = hud ? hud->GetActivePanel<HeroDetailPanel>() : nullptr) detail->UpdateUpgradeGroup();

  // Empty means still waiting; true or false is the outcome. Without a loader it stays empty, no
  // wait happens, and value_or(false) takes the failure path.
  auto reloaded = std::make_shared<std::optional<bool>>();
  auto* loader = Tessmor::UserDataLoader::GetInstance();
  if (loader != nullptr) {
    loader->GetUserItemData([reloaded] { *reloaded = true; }, [reloaded] { *reloaded = false; });
    co_await engine::WaitUntil{[reloaded] { return reloaded->has_value(); }};
  }
  if (!reloaded->value_or(false)) {
    engine::Debug::LogError("Equip item: the owned items did not reload");
    EndEquip();
    co_return;
  }
  // The panel is looked up again because it may have closed or changed during the reload.
  hud = HUDSystem::Existing();
  HeroDetailPanel* detail = hud ? hud->GetActivePanel<HeroDetailPanel>() : nullptr;
  if (detail != nullptr) detail->UpdateGearGroup();
  EndEquip();
  if (detail != nullptr) detail->HideGearUpgradePanel();
}

}  // namespace OrvaneTeam
