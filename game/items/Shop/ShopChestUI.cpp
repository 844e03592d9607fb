/*
 * Runs one chest tile from its price labels to the reward popup. A tap checks that owned chests or
 * gems cover the opening, takes the latch and starts OpenChestAsync, which sends the request,
 * reloads the inventory, hands the answer to RewardHandle and then runs the callback that counts
 * the opening. The tap handlers decide by chestAmount, a snapshot that Refresh takes, so Refresh
 * has to run after the owned chests change.
 */
#include "items/Shop/ShopChestUI.h"

#include <fmt/format.h>

#include "backend/Api/ApiExt.h"
#include "backend/Records/ShopRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Data/QuestsConfig.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"
#include "items/CurrencyExt.h"
#include "items/Quests/QuestsSystem.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "items/Shop/ShopGachaZone.h"
#include "items/Shop/ShopPopups.h"
#include "items/Shop/ShopPostPacer.h"
#include "journey/RewardSystem/RewardIconManager.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/stand_ins/TutorialPanel.h"

namespace OrvaneTeam {
namespace {

void SetIcon(engine::Image* image, const std::optional<engine::Sprite>& sprite) {
  if (image != nullptr) image->SetSprite(sprite);
}

void SetText(engine::Text* text, std::string value) {
  if (text != nullptr) text->SetText(std::move(value));
}

void SetShown(engine::GameObject* dot, bool shown) {
  if (dot != nullptr) dot->SetActive(shown);
}

// Refresh rebinds on each run, so the old listeners are cleared first; otherwise one tap would
// start as many handlers as there had been refreshes.
void Rebind(engine::Button* button, std::function<void()> handler) {
  if (button == nullptr) return;
  button->onClick().RemoveAllListeners();
  button->onClick().AddListener(std::move(handler));
}

}  // namespace

EChestType ShopChestUI::TypeOf(OrvaneTeam::ChestID chestID) {
  const int id = static_cast<int>(chestID);
  return id >= 2 ? EChestType::character : EChestType::item;
}

EChestRarity ShopChestUI::RarityOf(OrvaneTeam::ChestID chestID) {
  return static_cast<int>(chestID) % 2 == 1 ? EChestRarity::normal : EChestRarity::rare;
}

// Inverse of TypeOf and RarityOf: rarity supplies the low bit and type adds 2. Character normal
// gives 1 + 2 = 3, and 3 reads back as character (3 >= 2) and normal (3 % 2 == 1).
OrvaneTeam::ChestID ShopChestUI::IdOf(EChestType type, EChestRarity rarity) {
  return static_cast<OrvaneTeam::ChestID>((rarity == EChestRarity::normal ? 1 : 0) +
                                          (type == EChestType::character ? 2 : 0));
}

QuestKey ShopChestUI::QuestFor(OrvaneTeam::ChestID chestID) {
  return TypeOf(chestID) == EChestType::character ? QuestKey::OpenHeroChest : QuestKey::OpenEquipmentChest;
}

void ShopChestUI::OnShow(ShopGachaZone& shopGachaZone) {
  _shopGachaZone = engine::Ref<ShopGachaZone>(&shopGachaZone);
  Refresh();
}

void ShopChestUI::RefreshZone() {
  if (_shopGachaZone) _shopGachaZone->Refresh();
}

// With 4 owned chests the single button shows "4/1" and the chest icon, while the ten button falls
// back to gems and _x10Price. With 12 they show "12/1" and "12/10". A free opening replaces the
// single label in either case.
void ShopChestUI::Refresh() {
  // Both markers start hidden because the branches below do not switch off one left on by an
  // earlier state.
  SetShown(notix1.get(), false);
  SetShown(notix10.get(), false);
  const auto& state = PlayerData::storageData;
  chestAmount = state ? state->CountChest(ChestType(), ChestRarity()) : 0;
  const bool free = IsX1FreeNow();
  if (chestAmount <= 0) {
    SetIcon(get1Icon.get(), gemIcon);
    SetIcon(get10Icon.get(), gemIcon);
    SetText(_x1PriceTxt.get(), free ? std::string(kFreeText) : std::to_string(_x1Price));
    SetText(_x10PriceTxt.get(), std::to_string(_x10Price));
    SetShown(notix1.get(), free);
  } else {
    SetIcon(get1Icon.get(), chestIcon);
    SetIcon(get10Icon.get(), chestIcon);
    SetText(_x1PriceTxt.get(), free ? std::string(kFreeText) : fmt::format("{}/1", chestAmount));
    SetShown(notix1.get(), true);
    if (chestAmount < 10) {
      SetText(_x10PriceTxt.get(), std::to_string(_x10Price));
      SetIcon(get10Icon.get(), gemIcon);
    } else {
      SetShown(notix10.get(), true);
      SetText(_x10PriceTxt.get(), fmt::format("{}/10", chestAmount));
    }
  }
  Rebind(_x1Btn.get(), [this] { OnX1BtnPressed(); });
  Rebind(_x10Btn.get(), [this] { OnX10BtnPressed(); });
}

// Ten chests are counted as ten separate steps, so the opening counter and the quest each advance
// by 10. Without shop state the counter is skipped, but the quest is still reported.
void ShopChestUI::CountAcceptedOpening(int openings, bool tookFreeOpening) {
  const auto& state = PlayerData::storageData;
  for (int i = 0; i < openings; ++i) {
    if (state && state->shop) state->shop->OnGachaChest(ChestID());
    RefreshZone();
    if (QuestsSystem* quests = QuestsSystem::Ins()) quests->IncrementQuestMilestone(QuestFor(ChestID()), 1);
  }
  if (tookFreeOpening) OnClaimX1Free();
}

void ShopChestUI::OnX1BtnPressed() {
  // Read once at the tap and captured for the callback: RewardHandle may replace the free-chest
  // list before the callback runs, and asking again then could give a different answer.
  const bool free = IsX1FreeNow();
  const int32_t price = free ? 0 : _x1Price;
  // The dereference of TryTake below relies on the latch being free here.
  if (_opening.busy()) return;
  // One owned chest is enough to skip the gem check; a free opening without chests is checked
  // against a price of 0.
  if (chestAmount <= 0 && !CurrencyExt::IsEnough(CurrencyId::gem, price, true, nullptr)) return;
  engine::Ref<ShopChestUI> self(this);
  engine::Forget(OpenChestAsync(TypeOf(ChestID()), RarityOf(ChestID()), EOpenChestAmount::one, [self, free] {
    if (self) self->CountAcceptedOpening(1, free);
  }, *_opening.TryTake()));
}

void ShopChestUI::OnX10BtnPressed() {
  if (_opening.busy()) return;
  // Owned chests do not lower the price: with 9 of them the full _x10Price in gems is still
  // required.
  if (chestAmount < 10 && !CurrencyExt::IsEnough(CurrencyId::gem, _x10Price, true, nullptr)) return;
  engine::Ref<ShopChestUI> self(this);
  engine::Forget(OpenChestAsync(TypeOf(ChestID()), RarityOf(ChestID()), EOpenChestAmount::ten, [self] {
    if (self) self->CountAcceptedOpening(10, false);
  }, *_opening.TryTake()));
}

// The hold is a by-value parameter, so it lives as long as the coroutine and keeps further taps
// out across every wait, on the refused path as well as the accepted one.
engine::Task<void> ShopChestUI::OpenChestAsync(EChestType chestType, EChestRarity chestRarity,
                                               EOpenChestAmount amount, std::function<void()> onSuccessOpenChest,
                                               RequestLatch::Hold hold) {
  HUDSystem* hud = HUDSystem::Existing();
  if (hud != nullptr) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  ShopOpenChestSender sender;
  sender.chestType = chestType;
  sender.chestRarity = chestRarity;
  sender.amount = amount;
  sender.isInTutorial = hud != nullptr && hud->IsShowingPanel<TutorialPanel>();
  co_await ShopPostPacer::WaitTurn(ApiTypes::ShopOpenChest);
  auto response = co_await ApiExt::SendRequest<ShopOpenChestData>(
      ApiExt::CreateApiRequest(ApiTypes::ShopOpenChest, ApiExt::WriteBody(sender), "application/json"));
  // A refusal returns before the callback, so no opening counter, quest step or free claim is
  // recorded.
  if (!ApiExt::IsSuccess(response)) {
    Refresh();
    RefreshZone();
    HideShopLoading();
    ShowShopMessage(kOpenFailMessage);
    co_return;
  }
  // The inventory load is awaited before RewardHandle writes the new gear, so the two do not
  // interleave. Without a loader this step is skipped and the answer is still applied.
  if (auto* loader = Tessmor::UserDataLoader::GetInstance()) {
    co_await Tessmor::UserDataLoader::WaitForCoroutine(AnswerOwner(*this), loader->LoadInventoryData(nullptr));
  }
  RewardHandle(response.data);
  if (onSuccessOpenChest) onSuccessOpenChest();
}

// A missing icon manager or picture gives an empty sprite rather than dropping the tile. An answer
// with coin 500, gem 0 and one gear piece yields two tiles: 500 with rarity -1, and 1 with the
// piece's own rarity.
std::vector<SpriteInt> ShopChestUI::RewardTiles(const ShopOpenChestData& data) {
  const RewardIconManager* icons = RewardIconManager::GetInstance();
  auto picture = [](std::optional<engine::Sprite> sprite) { return sprite.value_or(engine::Sprite{}); };
  std::vector<SpriteInt> tiles;
  if (data.receiveCurrencies) {
    const CurrenciesWrapper& got = *data.receiveCurrencies;
    const std::pair<RewardType, int64_t> amounts[] = {
        {RewardType::Gold, got.coin}, {RewardType::Gem, got.gem}, {RewardType::Meat, got.meat},
        {RewardType::Hammer, got.hammer}};
    for (const auto& [type, amount] : amounts) {
      if (amount <= 0) continue;
      tiles.emplace_back(picture(icons ? icons->GetRewardSprite(type) : std::nullopt), static_cast<int32_t>(amount),
                         -1);
    }
  }
  // Equal pieces are not merged; two entries with the same configId give two tiles of count 1.
  for (const ShopChestReceiveItemData& item : data.receiveItems) {
    tiles.emplace_back(picture(icons ? icons->GetItemIcon(item.configId) : std::nullopt), 1,
                       static_cast<int32_t>(item.itemRarity));
  }
  for (const PlayerCharacter& hero : data.receiveCharacters) {
    SpriteInt tile(picture(icons ? icons->GetHeroIcon(hero.characterName) : std::nullopt), 1, hero.type);
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

void ShopChestUI::RewardHandle(const ShopOpenChestData& shopOpenChestData) {
  const auto& state = PlayerData::storageData;
  if (state) {
    // Records are keyed by the piece's own id, so two pieces of one configId stay separate, while
    // an id already in the list is overwritten by a level 1, unequipped record.
    for (const ShopChestReceiveItemData& item : shopOpenChestData.receiveItems) {
      PlayerItemData record;
      record.userItemId = item.id;
      record.ItemId = item.configId;
      record.itemName = item.name;
      record.level = 1;
      record.rarity = item.itemRarity;
      record.itemType = item.itemType;
      record.mainStats = item.mainStats;
      record.subStats = item.subStats;
      record.isEquipped = false;
      record.formationSlot = FormationSlots::None;
      state->listPlayerItems[item.id] = std::move(record);
    }
  }
  // Heroes are not copied from the answer; the loader is asked for them instead, and nothing here
  // waits for it before the popup opens.
  if (!shopOpenChestData.receiveCharacters.empty()) {
    if (auto* loader = Tessmor::UserDataLoader::GetInstance()) loader->GetOwnedCharacterData();
  }
  const std::vector<SpriteInt> tiles = RewardTiles(shopOpenChestData);
  if (tiles.empty()) {
    ShowShopMessage(kNothingMessage);
  } else if (ShopRewardPanel* popup = ShopRewardPanel::Open()) {
    // ShowRewards only displays. The balances come from currentCurrencies below, so crediting the
    // tiles as well would count them twice.
    popup->ShowRewards(tiles);
  }
  if (shopOpenChestData.currentCurrencies) CurrencyExt::SetCurrency(*shopOpenChestData.currentCurrencies);
  if (state && state->shop) {
    // An empty list in the answer means no change here: the lists already held stay in place.
    if (!shopOpenChestData.freeChests.empty()) state->shop->freeChestsDatas = shopOpenChestData.freeChests;
    if (!shopOpenChestData.chooseCount.empty()) state->shop->chooseCountDatas = shopOpenChestData.chooseCount;
  }
  // Runs after the lists above are replaced, so the labels and markers reflect the new free
  // openings.
  Refresh();
  RefreshZone();
  HideShopLoading();
}

}  // namespace OrvaneTeam
