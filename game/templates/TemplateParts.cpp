/*
 * Makes the basic pieces that template builders put together: a placed child object, and on it a
 * text, a picture or one of two kinds of button. All of them go through Node, which adds the
 * RectTransform, so callers must not add their own.
 */
#include "templates/TemplateParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/DataButton.h"

namespace OrvaneTeam::TemplateParts {

using engine::GameObject;
using engine::Vector2;

GameObject& Node(GameObject& parent, const std::string& name, Vector2 size, Vector2 at) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return *go;
}

engine::Text* Label(GameObject& parent, const std::string& name, Vector2 size, Vector2 at, bool plain) {
  auto* text = Node(parent, name, size, at).AddComponent<engine::Text>();
  // Labels never take pointer hits, so a caption on a button does not block it.
  text->SetRaycastTarget(false);
  if (plain) text->SetSupportRichText(false);
  return text;
}

engine::Image* Picture(GameObject& parent, const std::string& name, Vector2 size, Vector2 at, bool raycast) {
  auto* image = Node(parent, name, size, at).AddComponent<engine::Image>();
  // Only switches hits off; otherwise the image keeps its default setting.
  if (!raycast) image->SetRaycastTarget(false);
  return image;
}

engine::Button* PlainButton(GameObject& parent, const std::string& name, Vector2 size, Vector2 at) {
  GameObject& go = Node(parent, name, size, at);
  go.AddComponent<engine::Image>();
  return go.AddComponent<engine::Button>();
}

ButtonBase* GameButton(GameObject& parent, const std::string& name, Vector2 size, Vector2 at) {
  GameObject& go = Node(parent, name, size, at);
  go.AddComponent<engine::Image>();
  go.AddComponent<DataButton>();
  return go.AddComponent<ButtonBase>();
}

}  // namespace OrvaneTeam::TemplateParts
