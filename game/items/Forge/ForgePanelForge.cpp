/*
 * Carries one stone's forging from the choice of an item to the comparison of old and new stats.
 * Show resets the view for a stone, the picker returns an item through OnChoseDone, and Refresh
 * draws its lines with the unknown results masked. OnForgeBtnPressed then posts the request; the
 * reply updates the player's data first and the view afterwards, if it still exists. The
 * comparison stays up until the OK button calls Refresh, which previews the new item for another
 * forge. _currentItem and _forging are the state that these steps share.
 */
#include "items/Forge/ForgePanelForge.h"

#include <fmt/format.h>

#include <stdexcept>

#include "backend/DB/DBHandler.h"
#include "backend/Records/ServerRecords.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "items/Equipment/EquipmentOption.h"
#include "items/Forge/ForgeHelper.h"
#include "items/Forge/ForgePanel.h"
#include "items/Forge/ForgePanelSelect.h"
#include "items/Forge/ForgePanelStat.h"
#include "items/ItemConfigWrapper.h"
#include "journey/RewardSystem/RewardIconManager.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

// Body of the forge request: the player's own copy of the item by userItemId, not the catalogue
// ItemId used for icons, and the stone by its configured id.
struct ForgeSender {
  std::string userEquipmentId;
  std::string stoneId;
};
ENGINE_JSON(ForgeSender, userEquipmentId, stoneId)

constexpr const char* kUnknown = "???";

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

void SetShown(engine::Component* part, bool shown) {
  if (part != nullptr) part->gameObject().SetActive(shown);
}

std::string Abbreviation(const ItemStatEntry& entry) { return EquipmentOption::StatsAbbreviate(entry.statType); }

void HideLoading() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PopupLoading>();
}

}  // namespace

void ForgePanelForge::Awake() {
  if (!btnOk) return;
  engine::Ref<ForgePanelForge> self(this);
  btnOk->onClick().AddListener([self] {
    if (ForgePanelForge* view = self.get()) view->OnBtnOkClick();
  });
}

// Starts over for the given stone: the item chosen earlier is dropped, so Refresh shows the
// objects meant for an empty choice.
void ForgePanelForge::Show(ForgePanel* forgePanel, EStoneType eStoneType) {
  SetShown(btnOk.get(), false);
  _forgePanel = forgePanel;
  const auto index = static_cast<std::size_t>(eStoneType);
  if (index > 2) throw std::logic_error("Not implemented: forge view of stone " + std::to_string(index));
  _eStone = eStoneType;
  // Indexed by the stone's value, as are the background and price sprites; the range check above
  // keeps the index within these three titles.
  static constexpr const char* kTitles[] = {"Blue Forge", "Yellow Forge", "Red Forge"};
  if (_titleTxt) _titleTxt->SetText(kTitles[index]);
  if (_titleBG && index < _titleBGSprites.size()) _titleBG->SetSprite(_titleBGSprites[index]);
  if (ForgePanelSelect* select = _selectUI.get()) select->Hide();
  _currentItem.reset();
  gameObject().SetActive(true);
  Refresh();
}

void ForgePanelForge::OnChoseBtnPressed() {
  if (ForgePanelSelect* select = _selectUI.get()) select->Show(this);
}

// Hides the OK button because a comparison from an earlier forge no longer applies once another
// item is previewed.
void ForgePanelForge::OnChoseDone(const PlayerItemData& item) {
  _currentItem = item;
  SetShown(btnOk.get(), false);
  Refresh();
}

std::vector<ItemStatEntry> ForgePanelForge::StatList(const PlayerItemData& item) {
  std::vector<ItemStatEntry> lines;
  if (!item.mainStats.empty()) lines.push_back(item.mainStats.front());
  lines.insert(lines.end(), item.subStats.begin(), item.subStats.end());
  return lines;
}

std::string ForgePanelForge::StatValue(float value) { return fmt::format("{:.2f}", static_cast<double>(value)); }

// Compares the raw values, not the rounded texts. For the same type, 10 to 12.5 gives
// "<color=green>12.50</color>", while an unchanged 10 gives a red "10.00".
std::string ForgePanelForge::ResultValue(const ItemStatEntry& before, const ItemStatEntry& after) {
  const std::string value = StatValue(after.statValue);
  if (after.statType != before.statType) return value;
  const char* colour = after.statValue > before.statValue ? "green" : "red";
  return fmt::format("<color={}>{}</color>", colour, value);
}

void ForgePanelForge::Refresh() {
  const bool hasItem = _currentItem.has_value();
  for (const auto& go : _objectsShowWhenHasItem) SetShown(go, hasItem);
  for (const auto& go : _objectsShowWhenNotHasItem) SetShown(go, !hasItem);
  // Without an item the texts and rows are left as they were; just the two object groups change.
  if (!hasItem) return;
  if (_equipedItemIcon) {
    const RewardIconManager* icons = RewardIconManager::GetInstance();
    _equipedItemIcon->SetSprite(icons != nullptr ? icons->GetItemIcon(_currentItem->ItemId) : std::nullopt);
  }
  if (_priceTxt) _priceTxt->SetText(fmt::format("{}/{}", ForgeHelper::Amount(_eStone), PRICE));
  const auto stone = static_cast<std::size_t>(_eStone);
  if (_priceGemIcon && stone < _priceGemSprites.size()) {
    _priceGemIcon->SetSprite(_priceGemSprites[stone]);
    _priceGemIcon->SetNativeSize();
  }
  // Only the main stat keeps its type through a re-roll; with no main stat every line may change.
  const std::vector<ItemStatEntry> lines = StatList(*_currentItem);
  const bool hasMainStat = !_currentItem->mainStats.empty();
  for (std::size_t i = 0; i < _statUIs.size(); ++i) {
    ForgePanelStat* row = _statUIs[i].get();
    if (row == nullptr) continue;
    SetShown(row, i < lines.size());
    // With one main stat, two sub stats and five rows, rows 0 to 2 are filled and rows 3 and 4
    // hidden. Lines beyond the last row are not drawn.
    if (i >= lines.size()) continue;
    const std::string name = Abbreviation(lines[i]);
    row->Show(name, StatValue(lines[i].statValue), i == 0 && hasMainStat ? name : kUnknown, kUnknown);
  }
}

// Sends the chosen item to the server. The guards come before any change to the view, so a press
// that can't be served leaves no lock or loading popup behind.
void ForgePanelForge::OnForgeBtnPressed() {
  if (_forging || !_currentItem) return;
  const auto config = ForgeHelper::Config(_eStone);
  if (!config || ForgeHelper::Amount(_eStone) <= 0) return;
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) return;
  // Set before the request goes out and cleared by EndForging on either outcome, so a second press
  // meanwhile returns at the top.
  _forging = true;
  if (forgeBtn) forgeBtn->SetInteractable(false);
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  engine::Ref<ForgePanelForge> self(this);
  // Item and stone are copied for the callbacks, because the player may pick another item or stone
  // before the reply arrives, and the right item must be replaced and the right stone charged.
  const PlayerItemData oldItem = *_currentItem;
  const EStoneType stone = _eStone;
  db->Post(
      DBHandler::API_ADDRESS + DBHandler::API_FORGE, ForgeSender{oldItem.userItemId, config->id},
      [self, oldItem, stone](const std::string& reply) {
        std::optional<PlayerItemData> newItem = ParseForgeReply(reply);
        // The server's word holds even when the view is gone: the item is replaced and the stone spent.
        if (newItem) {
          ForgeHelper::ForgeItem(oldItem, *newItem);
          // Spends the stone before OnForgeReply runs, since that calls RefreshStone to redraw the
          // counts.
          ForgeHelper::Earn(stone, -1);
        } else {
          engine::Debug::LogError("API FORGE FAIL: " + reply);
        }
        if (ForgePanelForge* view = self.get()) {
          view->OnForgeReply(oldItem, newItem);
        } else {
          // EndForging can't run without the view, so the loading popup has to be taken down here.
          HideLoading();
        }
      },
      [self](const std::string& reply) {
        engine::Debug::LogError("API FORGE FAIL: " + reply);
        if (ForgePanelForge* view = self.get()) {
          // The empty item is a placeholder: OnForgeReply returns before reading it when there is
          // no new item.
          view->OnForgeReply(PlayerItemData{}, std::nullopt);
        } else {
          HideLoading();
        }
      });
}

std::optional<PlayerItemData> ForgePanelForge::ParseForgeReply(const std::string& reply) {
  ServerDataCallback<ItemConfigWrapper> envelope;
  std::string error;
  // The checks run left to right, so the code and data are looked at after a successful parse, and
  // the id after data is known to be present.
  if (!engine::json::TryParse(reply, envelope, error) || envelope.code != DBHandler::CODE_SUCCESS || !envelope.data ||
      envelope.data->id.empty())
    return std::nullopt;
  return envelope.data->ToPlayerItemData();
}

void ForgePanelForge::EndForging() {
  _forging = false;
  if (forgeBtn) forgeBtn->SetInteractable(true);
  HideLoading();
}

// Releases the lock first, for success and failure alike. On failure it shows the message and
// keeps the current item, so the player can try again.
void ForgePanelForge::OnForgeReply(const PlayerItemData& oldItem, const std::optional<PlayerItemData>& newItem) {
  EndForging();
  if (!newItem) {
    HUDSystem* hud = HUDSystem::Existing();
    if (ShowMessagePanel* box = hud ? hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true) : nullptr)
      box->Show(kForgeFailMessage, nullptr);
    return;
  }
  if (ForgePanel* panel = _forgePanel.get()) panel->RefreshStone();
  SetShown(btnOk.get(), true);
  // UpdateStatAfterFord takes its "before" side from _currentItem, which may have changed during
  // the request. It is set to the forged item for the comparison and to the new one afterwards, so
  // that OK and the next forge work on the new item.
  _currentItem = oldItem;
  UpdateStatAfterFord(*newItem);
  _currentItem = *newItem;
}

// Pairs old and new lines by position. The old item decides how many rows show: with three old
// lines and two new ones, row 2 keeps its old half and gets empty texts for the new half.
void ForgePanelForge::UpdateStatAfterFord(const PlayerItemData& newItem) {
  const std::vector<ItemStatEntry> before = _currentItem ? StatList(*_currentItem) : std::vector<ItemStatEntry>{};
  const std::vector<ItemStatEntry> after = StatList(newItem);
  for (std::size_t i = 0; i < _statUIs.size(); ++i) {
    ForgePanelStat* row = _statUIs[i].get();
    if (row == nullptr) continue;
    SetShown(row, i < before.size());
    if (i >= before.size()) continue;
    // A re-roll that lost lines leaves their new half empty.
    const bool kept = i < after.size();
    row->Show(Abbreviation(before[i]), StatValue(before[i].statValue), kept ? Abbreviation(after[i]) : "",
              kept ? ResultValue(before[i], after[i]) : "");
  }
}

// Leaves the comparison: Refresh redraws the rows from _currentItem, by now the re-rolled item,
// with its results masked again.
void ForgePanelForge::OnBtnOkClick() {
  Refresh();
  SetShown(btnOk.get(), false);
}

engine::Button* ForgePanelForge::firstSelectableItem() const {
  const ForgePanelSelect* select = _selectUI.get();
  return select != nullptr ? select->firstSelectableItem() : nullptr;
}

}  // namespace OrvaneTeam
