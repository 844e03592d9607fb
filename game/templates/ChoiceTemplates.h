#pragma once

namespace OrvaneTeam {

// Registers the skill choice ("ChooseSkillPanel" with its card view "SkillCardView"), the pause menu
// ("SkillSelectedPanel", "SkillSelectedIcon"), the event choice panel ("EventInputPanel"), the hut and wheel
// popups, and the choice days under their EventTypes names: "CardSkillEvent", "FortuneChest",
// "UnoccupiedHutEvent", "WildCaveEvent", "RestEvent", "CampfireEvent", "FortuneWheel".
void RegisterChoiceTemplates();

}  // namespace OrvaneTeam
