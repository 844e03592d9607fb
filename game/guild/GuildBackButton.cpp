/*
 * Builds a button object in code under the given parent, setting size and position before adding
 * the image and button components, and returns the ButtonBase so that the caller can attach its
 * click.
 */
#include "guild/GuildBackButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/DataButton.h"

namespace OrvaneTeam {

ButtonBase* GuildBackButton::Add(engine::GameObject& parent, engine::Vector2 at) {
  engine::GameObject* go = engine::GameObject::Create(kName, &parent.transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta({100, 100});
  rt->SetAnchoredPosition(at);
  go->AddComponent<engine::Image>();
  go->AddComponent<DataButton>();
  return go->AddComponent<ButtonBase>();
}

}  // namespace OrvaneTeam
