#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;

// The back (or close) button a guild screen or view makes for itself when its layout has none, so none that
// covers the tab bar or the buttons under it is without a way out.
class GuildBackButton {
 public:
  static constexpr const char* kName = "BtnBack";

  // A 100 by 100 "BtnBack" under `parent`, at `at` from the parent's centre.
  static ButtonBase* Add(engine::GameObject& parent, engine::Vector2 at);
};

}  // namespace OrvaneTeam
