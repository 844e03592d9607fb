#pragma once

namespace OrvaneTeam {

class HUDSystem;

// Registers the home hub's templates: the reward popup "ShopRewardPanel" with its tile "ShopRewardInfoUI", the
// tab bar and the home map's pieces.
void RegisterHubTemplates();

// Adds the hub to the home scene being built: the tab bar, reward popup and home screen templates on the scene's
// HUD, the home map with the squad and the backdrop, the currency bar, the rising sprites and the home entry.
void BuildHomeHub(HUDSystem& hud);

}  // namespace OrvaneTeam
