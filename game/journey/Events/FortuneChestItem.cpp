/*
 * Fills one option's view with its icon and text, skipping whichever of the two widgets is not
 * assigned.
 */
#include "journey/Events/FortuneChestItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void FortuneChestItem::Initialize(const std::optional<engine::Sprite>& sprite, const std::string& descriptionText) {
  if (icon) icon->SetSprite(sprite);
  if (description) description->SetText(descriptionText);
}

}  // namespace OrvaneTeam
