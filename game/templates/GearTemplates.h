#pragma once

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

class HeroDetailPanel;

// Registers the gear screens' templates: "GearUpgradePanel" (the gear popup with its upgrade group and swap
// list), the option card "EquipmentOption", the stat row "ItemStatInformTemplate", the star-down popup
// "StarDownPanel", the material picker "StarUpPanel" and their tile "CharMaterialFrame".
void RegisterGearTemplates();

// Builds the detail screen's gear tab into `group` (the six slot buttons with their frames, quick equip and
// upgrade all) and hands it to the screen.
void BuildGearTab(engine::GameObject& group, HeroDetailPanel& panel);
// Builds the detail screen's star-up tab into `group`; the screen's stat-row template must be set.
void BuildStarUpTab(engine::GameObject& group, HeroDetailPanel& panel);

}  // namespace OrvaneTeam
