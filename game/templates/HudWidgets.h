#pragma once

namespace engine {
class Transform;
}

namespace OrvaneTeam {

// The HUD's small widgets a scene's code reaches through their singletons: the locked-feature toast
// (`ShowNotifUI`, its toasts copied from "NotifLock") and the tutorial's pointer arrow (`ArrowFloating`,
// hidden until pointed at something). Each is added only when the scene has none yet.
void AddHudWidgets(engine::Transform& hudRoot);

}  // namespace OrvaneTeam
