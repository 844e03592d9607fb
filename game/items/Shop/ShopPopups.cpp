#include "items/Shop/ShopPopups.h"

#include "foundation/SceneManager/PopupLoading.h"
#include "items/Shop/ShopPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

void ShowShopMessage(const char* text) {
  if (HUDSystem* hud = HUDSystem::Existing()) {
    if (ShowMessagePanel* box = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true)) box->Show(text, nullptr);
  }
}

void ShowShopLoading() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
}

void HideShopLoading() {
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr) return;
  // A shop reload still on its way keeps it up: the shop hides it when its last load ends.
  if (ShopPanel* shop = hud->GetActivePanel<ShopPanel>(); shop != nullptr && shop->PendingLoads() > 0) return;
  hud->Hide<PopupLoading>();
}

}  // namespace OrvaneTeam
