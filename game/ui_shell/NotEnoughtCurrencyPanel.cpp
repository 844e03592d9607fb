/*
 * Offers ways to get a missing material and leads to the shop. ShowOption stores the material and
 * the close action and picks the rows. A row's button reports its option to
 * OnSelectRedirectOption, which picks the shop tab from the stored material.
 */
#include "ui_shell/NotEnoughtCurrencyPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui_shell/HUDSystem.h"
#include "home/Hub/BottomPanel.h"
#include "items/Shop/ShopPanel.h"

namespace OrvaneTeam {

void NotEnoughtCurrencyPanel::Start() {
  for (auto& row : lsOptions)
    if (row) row->btnGoOnClick = [this](RedirectOptionType type) { OnSelectRedirectOption(type); };
}

void NotEnoughtCurrencyPanel::ShowOption(MaterialJumpType type, std::function<void()> onClose) {
  _onCloseCallback = std::move(onClose);
  _currentMaterialJumpType = type;
  if (_txtMess) _txtMess->SetText(kMessage);
  // All rows go off first, or those of the previous material would stay up.
  for (auto& row : lsOptions)
    if (row) row->gameObject().SetActive(false);

  std::vector<int> rows;
  float height = bgHeightMax;
  // The numbers are indexes into lsOptions. Meat shows rows 1 and 4 at bgHeightMax, while ColorGem
  // shows row 2 alone at bgHeightMin. An index past the end of the list is skipped below.
  switch (type) {
    case MaterialJumpType::Gold: rows = {0, 1}; break;
    case MaterialJumpType::Gem: rows = {1, 2}; break;
    case MaterialJumpType::Meat: rows = {1, 4}; break;
    case MaterialJumpType::Hammer: rows = {1, 3}; break;
    case MaterialJumpType::HeroShard: rows = {1, 2}; break;
    case MaterialJumpType::ColorGem:
      rows = {2};
      height = bgHeightMin;
      break;
    default: break;
  }
  for (int i : rows)
    if (i < static_cast<int>(lsOptions.size()) && lsOptions[static_cast<std::size_t>(i)])
      lsOptions[static_cast<std::size_t>(i)]->gameObject().SetActive(true);

  if (bg) {
    if (auto* rt = bg->rectTransform()) rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  }
}

void NotEnoughtCurrencyPanel::Hide(const std::any& data) {
  Panel::Hide(data);
  HUDSystem* hud = HUDSystem::Existing();
  // Compares the object itself, so another panel of the same type does not count.
  bool stacked = hud != nullptr && std::any_of(hud->panels.begin(), hud->panels.end(),
                                               [this](const engine::Ref<Panel>& p) { return p.get() == this; });
  if (stacked || !_onCloseCallback) return;
  // Taken out of its slot first: the action may open this box again with a new one.
  auto callback = std::move(_onCloseCallback);
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly for the
  // check above.
  _onCloseCallback = nullptr;
  callback();
}

int NotEnoughtCurrencyPanel::getIndexTabSelected() const {
  switch (_currentMaterialJumpType) {
    case MaterialJumpType::Gem: return 2;
    case MaterialJumpType::Meat:
    case MaterialJumpType::Hammer: return 1;
    default: return 0;
  }
}

void NotEnoughtCurrencyPanel::OnSelectRedirectOption(RedirectOptionType type) {
  if (type != RedirectOptionType::Shop) return;
  HUDSystem* hud = HUDSystem::Instance();
  if (hud == nullptr || !hud->bottomPanel) return;
  engine::Ref<HUDSystem> hudRef(hud);
  int tab = getIndexTabSelected();
  // The tab is captured by value, so the callback does not touch this box, which
  // HideAllPanelExclude may hide. That hide comes before Show, or it could take the new shop panel
  // down too.
  hud->bottomPanel->ActiveShopButton([hudRef, tab] {
    if (!hudRef) return;
    hudRef->HideAllPanelExclude<BottomPanel>();
    if (ShopPanel* shop = hudRef->Show<ShopPanel>(ShowType::KeepCurrent, true))
      shop->SetData(ShopNavigation::Main, tab, nullptr);
  });
}

}  // namespace OrvaneTeam
