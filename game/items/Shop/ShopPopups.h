#pragma once

namespace OrvaneTeam {

// The shop's popups through the scene's panel manager; nothing without one (screen tools).
void ShowShopMessage(const char* text);
void ShowShopLoading();
void HideShopLoading();

}  // namespace OrvaneTeam
