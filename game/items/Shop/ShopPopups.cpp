#include "items/Shop/ShopPopups.h"

#include "foundation/SceneManager/PopupLoading.h"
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
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PopupLoading>();
}

}  // namespace OrvaneTeam
