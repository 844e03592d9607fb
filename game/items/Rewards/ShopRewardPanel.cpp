/*
 * Fills the reward popup with tiles, fades them in one after another and then offers the confirm
 * button. The show methods share one sequence: set or clear the callback, remove the old tiles,
 * add new ones, credit the rewards where asked, start the reveal. The ShowRewards overloads only
 * draw, for rewards credited elsewhere, while ShowAndEarnRewards also adds them to the player's
 * holdings. Callers get the panel from Open, which can return null.
 */
#include "items/Rewards/ShopRewardPanel.h"

#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/TypeName.h"
#include "engine/core/Transform.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Debug.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Utils/SaturatingInt.h"
#include "items/CurrencyExt.h"
#include "items/ItemExt.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "items/ServerItem.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

PlayerStorageDataEntity* State() { return PlayerData::storageData.get(); }

// The member that a reward's configId names; false (logged) when it names none, so nothing is credited.
template <class E>
bool ReadConfigId(const ServerItem& item, E& out) {
  if (engine::FindEnumByName(item.configId, out, false)) return true;
  engine::Debug::LogWarning("Reward not credited: \"" + item.configId + "\" names no " +
                            std::string(engine::TypeName<E>()));
  return false;
}

void EarnTicket(DungeonType type, int32_t amount) {
  PlayerStorageDataEntity* state = State();
  // Player state without a dungeon record has nowhere to hold tickets, so nothing is credited.
  if (state == nullptr || !state->dungeon) return;
  PlayerDungeonMode& mode = state->dungeon->GetMode(type);
  // The count stays at the end of its range rather than wrapping.
  mode.EarnTicket(SaturatingAdd(mode.numberTicket, amount) - mode.numberTicket);
}

void EarnChest(ChestID id, int32_t amount) {
  PlayerStorageDataEntity* state = State();
  if (state == nullptr || !state->shop) return;
  // The shop takes an increase, not a total, so the limited sum is turned back into one: with
  // 2147483640 held, earning 100 passes on 7.
  const int32_t current = state->shop->GetChestCount(id);
  state->shop->EarnChest(id, SaturatingAdd(current, amount) - current);
}

// Energy that the popup credits is part of the energy count the screens show: raise its change event.
void EarnEnergy(int32_t amount) {
  PlayerStorageDataEntity* state = State();
  if (state == nullptr) return;
  state->Energy = SaturatingAdd(state->Energy, amount);
  if (EnergyManager* energy = EnergyManager::GetInstance()) energy->OnEnergyChanged.Invoke();
}

}  // namespace

ShopRewardPanel* ShopRewardPanel::Open() {
  HUDSystem* hud = HUDSystem::Instance();
  if (hud == nullptr) return nullptr;
  bool hasSource = false;
  // Looks for the panel by type, so the template is added just once to a HUD that did not bring
  // its own.
  for (const auto& source : hud->listPanelSource) hasSource = hasSource || dynamic_cast<ShopRewardPanel*>(source.get());
  // Any scene can grant rewards: the popup's template joins the scene's panels on first use.
  if (!hasSource) hud->AddPanelSource(kTemplateKey);
  return hud->Show<ShopRewardPanel>(ShowType::KeepCurrent, true);
}

void ShopRewardPanel::Awake() {
  Panel::Awake();
  if (confirmBtn) {
    // The handler holds a reference it can test, so a click arriving after the panel is gone does
    // nothing.
    engine::Ref<ShopRewardPanel> self(this);
    confirmBtn->onClick().AddListener([self] {
      if (ShopRewardPanel* panel = self.get()) panel->ConfirmBtnPressed();
    });
  }
}

void ShopRewardPanel::OnEnable() {
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
  // Hidden on each opening and shown again at the end of Reveal, so the player confirms after the
  // tiles have appeared.
  if (confirmBtn) confirmBtn->gameObject().SetActive(false);
}

void ShopRewardPanel::Show(const std::any& data, bool isDuplicated) {
  Panel::Show(data, isDuplicated);
  if (_skeletonGraphic) _skeletonGraphic->Play(kFigureAnimation);
}

// The sample lives in the same container as its copies. It is switched off and kept, since AddTile
// clones it; its siblings are destroyed.
void ShopRewardPanel::ClearTiles() {
  cgList.clear();
  if (!_rewardInfoUISample) return;
  engine::GameObject& sample = _rewardInfoUISample->gameObject();
  sample.SetActive(false);
  engine::Transform* container = sample.transform().parent();
  if (container == nullptr) return;
  // Walks a copy of the child list, so that destroying children cannot disturb the loop.
  const std::vector<engine::Transform*> children = container->children();
  for (engine::Transform* child : children) {
    if (&child->gameObject() != &sample) engine::Object::Destroy(&child->gameObject());
  }
}

void ShopRewardPanel::AddTile(const auto& entry) {
  if (!_rewardInfoUISample) return;
  engine::GameObject& sample = _rewardInfoUISample->gameObject();
  engine::GameObject* copy = engine::Instantiate(&sample, sample.transform().parent());
  if (copy == nullptr) return;
  // The entry's type selects the matching ShopRewardInfoUI::Show overload, which lets one template
  // serve all three reward lists.
  if (auto* tile = copy->GetComponent<ShopRewardInfoUI>()) tile->Show(entry);
  auto* group = copy->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = copy->AddComponent<engine::CanvasGroup>();
  // The tile takes its place in the layout at once but stays invisible until Reveal reaches its
  // entry in cgList.
  group->SetAlpha(0.0f);
  cgList.emplace_back(group);
  // The sample was switched off by ClearTiles, so its copy has to be switched on.
  copy->SetActive(true);
}

void ShopRewardPanel::StartReveal() {
  // Two reveals must not run together: the older one would walk the new tiles and could bring up
  // the confirm button early.
  if (_reveal.valid()) StopRoutine(_reveal);
  _reveal = StartRoutine(Reveal());
}

engine::Routine ShopRewardPanel::Reveal() {
  co_await engine::WaitForSecondsRealtime{kRevealDelay};
  // A new opening stops this routine before it replaces the list, so the list stays as it was here.
  for (std::size_t i = 0; i < cgList.size(); ++i) {
    engine::Ref<engine::CanvasGroup> handle = cgList[i];
    // A tile destroyed in the meantime is skipped, and the reveal goes on with the next one.
    if (!handle) continue;
    handle->SetAlpha(kTileStartAlpha);
    engine::Tween fade = engine::Tweens::Fade(*handle, 1.0f, kTileFadeSeconds);
    fade.SetUpdate(true);
    // Waits out this fade before starting the next, so three tiles need the delay plus three fade
    // times before the button appears.
    co_await engine::WaitUntil{[fade] { return !fade.IsActive(); }};
  }
  if (confirmBtn) confirmBtn->gameObject().SetActive(true);
  // Forgets the finished routine, so the next StartReveal has nothing to stop.
  _reveal = {};
}

void ShopRewardPanel::ShowRewards(const std::vector<SpriteInt>& rewards) {
  // Drops the callback of an earlier opening, which would otherwise run when this list is
  // confirmed.
  onCallbackAction = nullptr;
  ClearTiles();
  for (const SpriteInt& entry : rewards) AddTile(entry);
  StartReveal();
}

void ShopRewardPanel::ShowRewards(const std::vector<RewardInfo>& rewardInfos) {
  onCallbackAction = nullptr;
  ClearTiles();
  for (const RewardInfo& entry : rewardInfos) AddTile(entry);
  StartReveal();
}

void ShopRewardPanel::ShowRewards(const std::vector<ServerItem>& rewardInfos) {
  onCallbackAction = nullptr;
  ClearTiles();
  for (const ServerItem& entry : rewardInfos) AddTile(entry);
  StartReveal();
}

void ShopRewardPanel::ShowAndEarnRewards(const std::vector<RewardInfo>& rewardInfos) {
  onCallbackAction = nullptr;
  ClearTiles();
  for (const RewardInfo& entry : rewardInfos) AddTile(entry);
  // Credited now rather than on confirm, so the rewards do not depend on how the popup is closed.
  EarnRewards(rewardInfos);
  StartReveal();
}

void ShopRewardPanel::ShowAndEarnRewards(const std::vector<ServerItem>& serverItems, std::function<void()> callBack) {
  onCallbackAction = std::move(callBack);
  ClearTiles();
  for (const ServerItem& entry : serverItems) {
    // Skips the tile alone; EarnRewards below still receives the whole list.
    if (entry.type == ServerItemType::currency && entry.amount <= 0) continue;
    AddTile(entry);
  }
  EarnRewards(serverItems);
  StartReveal();
}

void ShopRewardPanel::ConfirmBtnPressed() {
  // The callback may open another popup, which replaces the stored one.
  std::function<void()> callback = onCallbackAction;
  // Hides before calling back, so a reward popup that the callback opens is not closed again by
  // this line.
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<ShopRewardPanel>();
  if (callback) callback();
}

// Currencies go through CurrencyExt, while tickets and chests are added to the player state and do
// nothing when their record is absent.
void ShopRewardPanel::EarnRewards(const std::vector<RewardInfo>& rewardInfos) {
  for (const RewardInfo& entry : rewardInfos) {
    switch (entry.rewardType) {
      case RewardType::Gold: CurrencyExt::Earn(CurrencyId::coin, entry.amount); break;
      case RewardType::Gem: CurrencyExt::Earn(CurrencyId::gem, entry.amount); break;
      case RewardType::Hammer: CurrencyExt::Earn(CurrencyId::hammer, entry.amount); break;
      case RewardType::Meat: CurrencyExt::Earn(CurrencyId::meat, entry.amount); break;
      case RewardType::DungeonTreasureTicket: EarnTicket(DungeonType::Treasure, entry.amount); break;
      case RewardType::DungeonForgeTicket: EarnTicket(DungeonType::Forge, entry.amount); break;
      case RewardType::DungeonCreepyTicket: EarnTicket(DungeonType::Creepy, entry.amount); break;
      case RewardType::ChestEquipmentRare: EarnChest(ChestID::item_rare_chest, entry.amount); break;
      case RewardType::ChestCharacterRare: EarnChest(ChestID::character_rare_chest, entry.amount); break;
      default: break;  // shown only
    }
  }
}

void ShopRewardPanel::EarnRewards(const std::vector<ServerItem>& serverItems) {
  for (const ServerItem& entry : serverItems) {
    switch (entry.type) {
      case ServerItemType::currency: {
        CurrencyId id{};
        if (ReadConfigId(entry, id)) CurrencyExt::Earn(id, entry.amount);
        break;
      }
      case ServerItemType::equipment: {
        PlayerStorageDataEntity* state = State();
        if (state == nullptr) break;
        if (std::optional<PlayerItemData> item = ItemExt::GenerateItem(ItemRarities::Common)) {
          // The key is copied out first because the same call moves the item away. An item already
          // stored under that id is replaced.
          const std::string key = item->userItemId;
          state->listPlayerItems.insert_or_assign(key, std::move(*item));
        }
        break;
      }
      case ServerItemType::chest: {
        ChestID id{};
        if (ReadConfigId(entry, id)) EarnChest(id, entry.amount);
        break;
      }
      case ServerItemType::ticket: {
        // The configId is read against a different enum for each item type, so a ticket must carry
        // a DungeonType name and a chest a ChestID name.
        DungeonType type{};
        if (ReadConfigId(entry, type)) EarnTicket(type, entry.amount);
        break;
      }
      case ServerItemType::energy: EarnEnergy(entry.amount); break;
      default: break;  // shown only
    }
  }
}

}  // namespace OrvaneTeam
