/*
 * Creates two small HUD objects under a given root, looking for a live instance first so that
 * calling again does not add a second one.
 */
#include "templates/HudWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui_shell/ArrowFloating.h"
#include "ui_shell/ShowNotifUI.h"

namespace OrvaneTeam {

// Without a registered "NotifLock" template nothing is created, not even an empty holder, so a
// later call can still add the toast once the template exists.
void AddLockedToast(engine::Transform& hudRoot) {
  if (ShowNotifUI::GetInstance() == nullptr && engine::Templates::Has("NotifLock")) {
    engine::GameObject* notices = engine::GameObject::Create("ShowNotifUI", &hudRoot);
    notices->AddComponent<engine::RectTransform>();
    notices->AddComponent<ShowNotifUI>()->NotifLock = engine::Templates::Get("NotifLock");
  }
}

void AddPointerArrow(engine::Transform& hudRoot) {
  if (ArrowFloating::GetInstance() == nullptr) {
    engine::GameObject* arrow = engine::GameObject::Create("ArrowFloating", &hudRoot);
    arrow->AddComponent<engine::RectTransform>()->SetSizeDelta({80, 100});
    auto* image = arrow->AddComponent<engine::Image>();
    image->SetSprite(std::string_view("PointerArrow"));
    image->SetRaycastTarget(false);
    arrow->AddComponent<ArrowFloating>();
  }
}

}  // namespace OrvaneTeam
