#pragma once

namespace OrvaneTeam {

class HUDSystem;

// Registers the shop screen "ShopPanel" with its header, tabbed scroll list and the two chest zones, and the
// choose-a-reward popup "ShopChoosePanel".
void RegisterShopTemplates();

// Lets a scene's HUD open the shop and its choose-a-reward popup.
void AddShopPanelSources(HUDSystem& hud);

}  // namespace OrvaneTeam
