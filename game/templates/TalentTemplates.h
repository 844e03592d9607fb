#pragma once

namespace OrvaneTeam {

class HUDSystem;

// Registers the talent tree and travel screens' templates: "TalentTreePanel" with its rank bar
// "TalentProgressBar", "IdleFeaturePanel", and one travel model "IdleChar<hero>" per hero.
void RegisterTalentTemplates();

// Gives a scene's panel manager the talent tree and travel screens it does not hold yet (safe to call again).
void AddTalentPanelSources(HUDSystem& hud);

}  // namespace OrvaneTeam
