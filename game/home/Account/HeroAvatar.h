#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "combat/Stats/CharacterName.h"
#include "engine/content/Sprite.h"

namespace OrvaneTeam {

// Avatars are heroes: an avatar id is the member name of a CharacterName, its picture the hero's small icon
// from the hero catalogue.
class HeroAvatar {
 public:
  // A member name (exact spelling) other than None; false otherwise.
  static bool TryParse(std::string_view avatarId, CharacterName& name);
  // The hero's small icon when the catalogue has the hero and its sprite exists.
  static std::optional<engine::Sprite> SmallIcon(CharacterName name);
};

}  // namespace OrvaneTeam
