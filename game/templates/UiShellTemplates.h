#pragma once
#include <string_view>

namespace engine {
class Transform;
}

namespace OrvaneTeam {

class HUDSystem;

// Registers the UI shell's templates ("ShowMessagePanel", "ConfirmPanel", "DisconectPanel",
// "NotEnoughtCurrencyPanel", "GoogleLoginPanel", "ShowPolicyPanel", "NotifLock") and installs the wallet's
// not-enough-currency redirect.
void RegisterUiShellTemplates();

// The panel templates of the UI shell that a scene's HUD holds in listPanelSource.
inline constexpr std::string_view kUiShellPanelTemplates[] = {"ShowMessagePanel", "ConfirmPanel", "DisconectPanel",
                                                              "NotEnoughtCurrencyPanel", "GoogleLoginPanel"};
void AddUiShellPanelSources(HUDSystem& hud);

// Builds a scene's HUD: a screen-space canvas with the manager, the opening and closing covers and the touch
// blocker (inactive), holding the UI shell's panel templates. Scene builders add their own templates.
HUDSystem* CreateHud(engine::Transform* parent = nullptr);

}  // namespace OrvaneTeam
