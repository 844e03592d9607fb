/*
 * Runs the dismantling screen: owned gear is drawn as tiles in the bottom list, a tap moves a tile
 * to the other list, and one request dismantles whatever is on top. Rebuild redraws both lists
 * from PlayerData::storageData and drops the picks; Show calls it, and so does a successful
 * request if the zone is still visible. The two item vectors mirror the tiles under the two scroll
 * contents, so a tap changes both. A successful answer first updates the player state, and only
 * then are the tiles and the reward popup drawn from it.
 */
#include "items/Inventory/InventoryRecycleZone.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/Api/ApiExt.h"
#include "backend/Records/HeroSlotRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "items/CurrencyExt.h"
#include "items/Inventory/InventoryEquipmentTab.h"
#include "items/Inventory/InventoryEquipmentUI.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Rewards/RewardInfo.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

// Null when the view is unset or has no content; the callers check for that before they use the
// result.
engine::Transform* Content(const engine::Ref<engine::ScrollRect>& view) {
  engine::RectTransform* content = view ? view->content() : nullptr;
  return content != nullptr ? &content->gameObject().transform() : nullptr;
}

// Goes from the last child down, so removing one never shifts a child still to visit. With a null
// keep, every child goes.
void DestroyChildrenExcept(engine::Transform* parent, const engine::GameObject* keep) {
  if (parent == nullptr) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) {
    engine::GameObject& child = parent->GetChild(i)->gameObject();
    if (&child != keep) engine::Object::Destroy(&child);
  }
}

void HideLoading() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PopupLoading>();
}

}  // namespace

void InventoryRecycleZone::Show() {
  gameObject().SetActive(true);
  if (_itemSample) _itemSample->gameObject().SetActive(false);
  Rebuild();
}

// Every redraw starts with no picks. Without a sample, a bottom content or player data, both lists
// stay empty and the count reads "x0".
void InventoryRecycleZone::Rebuild() {
  const engine::GameObject* sample = _itemSample ? &_itemSample->gameObject() : nullptr;
  DestroyChildrenExcept(Content(_topSR), sample);
  DestroyChildrenExcept(Content(_bottomSR), sample);
  _topItems.clear();
  _bottomItems.clear();
  engine::Transform* bottom = Content(_bottomSR);
  if (sample != nullptr && bottom != nullptr && PlayerData::storageData) {
    // The tap listener holds refs, not raw pointers: if either the zone or the tile yields null by
    // the time of the tap, nothing happens.
    engine::Ref<InventoryRecycleZone> self(this);
    for (const auto& [id, item] : PlayerData::storageData->listPlayerItems) {
      engine::GameObject* copy = engine::Instantiate(sample, bottom);
      auto* tile = copy != nullptr ? copy->GetComponent<InventoryEquipmentUI>() : nullptr;
      if (tile == nullptr) break;
      copy->SetActive(true);
      tile->Show(item);
      engine::Ref<InventoryEquipmentUI> tileRef(tile);
      if (tile->_button) {
        // Any listener the button already has would otherwise run alongside the move between the
        // lists.
        tile->_button->onClick().RemoveAllListeners();
        tile->_button->onClick().AddListener([self, tileRef] {
          if (InventoryRecycleZone* zone = self.get()) zone->OnTapItem(tileRef.get());
        });
      }
      _bottomItems.emplace_back(tile);
    }
  }
  RefreshYield();
}

// Membership in _bottomItems decides the direction; a tile not found there goes to the bottom.
// With bottom A, B, C and an empty top, tapping B leaves A, C below and "x1" above; tapping B
// again appends it, giving A, C, B.
void InventoryRecycleZone::OnTapItem(InventoryEquipmentUI* tile) {
  if (tile == nullptr) return;
  auto holds = [tile](const engine::Ref<InventoryEquipmentUI>& r) { return r.get() == tile; };
  auto inBottom = std::find_if(_bottomItems.begin(), _bottomItems.end(), holds);
  if (inBottom != _bottomItems.end()) {
    _bottomItems.erase(inBottom);
    _topItems.emplace_back(tile);
    if (engine::Transform* top = Content(_topSR)) tile->transform().SetParent(top, false);
  } else {
    std::erase_if(_topItems, holds);
    _bottomItems.emplace_back(tile);
    if (engine::Transform* bottom = Content(_bottomSR)) tile->transform().SetParent(bottom, false);
  }
  RefreshYield();
}

void InventoryRecycleZone::RefreshYield() {
  // Counts one hammer per pick, so three picks read "x3" whatever the server will pay.
  if (_hammerCountTxt) _hammerCountTxt->SetText(fmt::format("x{}", _topItems.size()));
}

// Hides the zone without stopping a running request or clearing the picks; the next Show does the
// clearing. The equipment tab is then told to show itself again, because the owned items may have
// changed meanwhile.
void InventoryRecycleZone::CancelBtnPressed() {
  gameObject().SetActive(false);
  HUDSystem* hud = HUDSystem::Existing();
  if (InventoryPanel* panel = hud != nullptr ? hud->GetActivePanel<InventoryPanel>() : nullptr)
    if (InventoryEquipmentTab* tab = panel->_equipmentTab.get()) tab->OnShow();
}

void InventoryRecycleZone::RecycleBtnPressed() {
  // This check also guards the dereference of TryTake below, so it has to stay ahead of it.
  if (_recycling.busy()) return;
  // The ids are copied out of the tiles now, because a later Rebuild may destroy those tiles while
  // the request is still running.
  std::vector<DisintegrateItemSender> body;
  for (const auto& tile : _topItems)
    if (const InventoryEquipmentUI* ui = tile.get()) body.push_back({ui->_playerItemData.userItemId, 1});
  HUDSystem* hud = HUDSystem::Existing();
  if (hud != nullptr) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  // Without a HUD the zone itself owns the wait. The cast gives both branches the same type.
  engine::Behaviour& owner = hud != nullptr ? static_cast<engine::Behaviour&>(*hud) : *this;
  engine::Forget(Recycle(owner, engine::Ref<InventoryRecycleZone>(this), std::move(body), *_recycling.TryTake()));
}

// A static coroutine that takes the zone, body and hold by value, so its frame keeps them across
// the awaits. The hold is not read anywhere: it only has to live until the coroutine ends, on the
// failure path too.
engine::Task<void> InventoryRecycleZone::Recycle(engine::Behaviour& owner, engine::Ref<InventoryRecycleZone> zone,
                                                 std::vector<DisintegrateItemSender> body, RequestLatch::Hold hold) {
  // Read before the request, since the answer overwrites the balance. With 40 hammers before and
  // 43 after, the popup shows 3; a lower balance, or an answer without currencies, shows 0.
  const int hammersBefore = CurrencyExt::Amount(CurrencyId::hammer);
  ApiResponseData<UpgradeHeroSlotWrapper> response = co_await ApiExt::SendRequest<UpgradeHeroSlotWrapper>(
      ApiExt::CreateApiRequest(ApiTypes::EquipmentDisintegrationMultiple, ApiExt::WriteBody(body), "application/json"));
  if (!ApiExt::IsSuccess(response)) {
    // On failure the player state and the picks stay as they were, so the same picks can be sent
    // again.
    HideLoading();
    HUDSystem* hud = HUDSystem::Existing();
    if (ShowMessagePanel* box = hud ? hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true) : nullptr)
      box->Show(kFailMessage, nullptr);
    co_return;
  }
  // The server removed them: they leave the owned items even when the reload below fails.
  if (PlayerData::storageData)
    for (const DisintegrateItemSender& sent : body) PlayerData::storageData->listPlayerItems.erase(sent.userItemId);
  if (Tessmor::UserDataLoader* loader = Tessmor::UserDataLoader::GetInstance())
    co_await Tessmor::UserDataLoader::WaitForCoroutine(owner, loader->LoadUserItemData(nullptr));
  // Looked up again, because the loader may have changed or gone during the await.
  Tessmor::UserDataLoader* loader = Tessmor::UserDataLoader::GetInstance();
  if (loader != nullptr) {
    // Applied after the reload, so the answer's amounts are written last, and before the paid
    // amount is worked out from the new balance.
    loader->AssignCurrencyData(response.data.currencies);
    loader->UpdateHeroSlotData(response.data.heroSlot);
  }
  // The popup shows what the server paid, not the one-per-item estimate.
  const int paid = response.data.currencies ? std::max(0, CurrencyExt::Amount(CurrencyId::hammer) - hammersBefore) : 0;
  // Rebuild also drops picks made while the request was running.
  if (InventoryRecycleZone* shown = zone.get(); shown != nullptr && shown->gameObject().activeInHierarchy()) shown->Rebuild();
  if (ShopRewardPanel* popup = ShopRewardPanel::Open()) {
    popup->ShowRewards(std::vector<RewardInfo>{RewardInfo(RewardType::Hammer, paid)});
  }
  HideLoading();
}

}  // namespace OrvaneTeam
