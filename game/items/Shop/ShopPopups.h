#pragma once

namespace OrvaneTeam {

// The shop's popups through the scene's panel manager; nothing without one (screen tools).
void ShowShopMessage(const char* text);
void ShowShopLoading();
// Leaves the loading popup up while the open shop is still loading.
void HideShopLoading();

}  // namespace OrvaneTeam
