#pragma once

namespace engine {
class GameObject;
}

namespace OrvaneTeam {

class HUDSystem;

// Registers the account screens' templates: "SettingPanel", "DeleteUserPanel", "PlayerInfoPopupUI" (cells
// "AvatarItem"), "WalletInfoPanel", "Login7DaysPanel", "LeaderBoardPanel" (rows "TopItem"), "MintPanel",
// "TestNetPanel".
void RegisterAccountTemplates();

// Gives a scene's panel manager the account screens it does not hold yet (safe to call again).
void AddAccountPanelSources(HUDSystem& hud);

// Fills the loading screen's login and register objects with their forms.
void AttachSignInForms(engine::GameObject& loginObject, engine::GameObject& registerObject);

}  // namespace OrvaneTeam
