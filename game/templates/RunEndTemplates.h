#pragma once

namespace OrvaneTeam {

// Registers the end-of-run popups "WinningPopup" and "LosingPopup" and their entry "RewardEndGameUI".
void RegisterRunEndTemplates();

}  // namespace OrvaneTeam
