#pragma once

namespace OrvaneTeam {

class HUDSystem;

// Registers the quest and dungeon screens' templates: "QuestPanel" (rows "QuestTaskUI", chests
// "QuestSingleChestUI") and "DungeonPanel".
void RegisterInventoryTemplates();

// Gives a scene's panel manager the quest and dungeon screens it does not hold yet (safe to call again).
void AddInventoryPanelSources(HUDSystem& hud);

}  // namespace OrvaneTeam
