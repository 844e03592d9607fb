#pragma once

namespace engine {
class Transform;
}

namespace OrvaneTeam {

// The HUD's small widgets a scene's code reaches through their singletons, each added only when the scene has
// none yet: the locked-feature toast (`ShowNotifUI`, its toasts copied from "NotifLock") and the pointer arrow
// (`ArrowFloating`, hidden until pointed at something; the battle's first-game hints bring their own).
void AddLockedToast(engine::Transform& hudRoot);
void AddPointerArrow(engine::Transform& hudRoot);

}  // namespace OrvaneTeam
