#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;

// The small builders the template files compose their screens from, so every screen's rectangles, labels and
// buttons are made the same way.
namespace TemplateParts {

// A child with a rectangle of `size` at `at`, anchored in its parent's middle.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                         engine::Vector2 at = {});
// A label that lets taps through. `plain` for texts other players wrote: their markup is shown, never applied.
engine::Text* Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at = {},
                    bool plain = false);
// An image; with `raycast` false taps go through it.
engine::Image* Picture(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                       bool raycast = true);
// An engine button on its image.
engine::Button* PlainButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                            engine::Vector2 at);
// The game's button (with its DataButton) on its image.
ButtonBase* GameButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at);

// A full-screen panel root: stretched over its parent on a dim background of the panel's colour, which closes the
// panel when tapped only with `tapToHide`.
template <class P>
P* FullScreen(engine::GameObject& root, bool tapToHide) {
  auto* rt = dynamic_cast<engine::RectTransform*>(&root.transform());
  if (rt == nullptr) rt = root.AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  auto* background = root.AddComponent<engine::Image>();
  auto* panel = root.AddComponent<P>();
  background->SetColor(panel->colorPanel);
  panel->tapToHide = tapToHide;
  return panel;
}

}  // namespace TemplateParts
}  // namespace OrvaneTeam
