#pragma once

namespace OrvaneTeam {

class MainPanel;

// The battle day's event ("Battle": the combat event with its enemy slots) and the battle HUD's templates
// (hero card "NotifChampUI", strip piece "ProgressPiece", flying coin "CoinVFX", floating number "DamageNumber").
void RegisterBattleHudTemplates();

// Adds to the HUD whatever parts its scene did not give it: the speed and settings buttons, the coin counter
// with its burst layer, the hero-card row, the rage-skill banner and the progress strip. Parts already set are
// kept.
void AddHudParts(MainPanel& hud);

}  // namespace OrvaneTeam
