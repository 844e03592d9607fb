#pragma once

namespace OrvaneTeam {

class HUDSystem;

// Registers the shop screen "ShopPanel" with its header, tabbed scroll list and the two chest zones.
void RegisterShopTemplates();

// Lets a scene's HUD open the shop.
void AddShopPanelSources(HUDSystem& hud);

}  // namespace OrvaneTeam
