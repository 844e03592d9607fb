#pragma once

namespace OrvaneTeam {

// The battle day's event ("Battle": the combat event with its enemy slots) and the battle HUD's templates.
void RegisterBattleHudTemplates();

}  // namespace OrvaneTeam
