/*
 * Fills one reward tile; the icon is set even when empty, so a reused tile drops its old picture.
 */
#include "items/Dungeon/DungeonSimpleReward.h"

#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void DungeonSimpleReward::Setup(std::optional<engine::Sprite> icon, int amount) {
  if (_icon) _icon->SetSprite(std::move(icon));
  if (_amount) _amount->SetText(amount == -1 ? std::string("?") : fmt::format("x{}", amount));
}

}  // namespace OrvaneTeam
