/*
 * Draws one small hero or fragment tile. Setup has to run first, because it stores the hero that
 * the star-up picker reads back when the tile is tapped; the tint calls change colours only and
 * leave that state alone.
 */
#include "home/Heroes/Stars/CharMaterialFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace OrvaneTeam {

void CharMaterialFrame::Setup(const PlayerCharacter& playerCharacter, bool isUniversalFragment, int customStarLv) {
  hero = playerCharacter;
  _universal = isUniversalFragment;
  // Only -1 means the hero's own star; 0 is a real value and hides the star image below.
  _star = customStarLv == -1 ? playerCharacter.star : customStarLv;
  if (imgUniversalFragment) imgUniversalFragment->gameObject().SetActive(isUniversalFragment);
  if (imgCharIcon) imgCharIcon->gameObject().SetActive(!isUniversalFragment);
  if (imgStar) imgStar->gameObject().SetActive(_star > 0);
  if (!isUniversalFragment) {
    const ObjectData* entry = characterData.GetCharacterByName(playerCharacter.characterName);
    // A hero the catalogue lacks gets an empty icon and frame, never another hero's.
    if (imgCharIcon) {
      if (entry != nullptr) {
        imgCharIcon->SetSprite(std::string_view(entry->characterIcon.iconSmall));
      } else {
        imgCharIcon->SetSprite(std::nullopt);
      }
    }
    if (imgCharFrame) {
      // Without a catalogue entry there is no rarity to look up, so the frame is cleared along
      // with the icon.
      const FrameData* frame = entry && charFrameData ? charFrameData->GetFrameByRarity(entry->rarity) : nullptr;
      if (frame != nullptr) {
        imgCharFrame->SetSprite(std::string_view(frame->frame));
      } else {
        imgCharFrame->SetSprite(std::nullopt);
      }
    }
  }
  if (txtStarLevel) txtStarLevel->SetText(std::to_string(_star));
}

void CharMaterialFrame::Tint(float value) {
  // Sets the colour outright, so darkening a tile twice leaves it at 0.5, not 0.25.
  for (engine::Image* image : {imgCharFrame.get(), imgCharIcon.get(), imgUniversalFragment.get(), imgStar.get()})
    if (image != nullptr) image->SetColor(engine::Color{value, value, value, 1});
}

void CharMaterialFrame::Darken() { Tint(0.5f); }
void CharMaterialFrame::Brighten() { Tint(1.0f); }

}  // namespace OrvaneTeam
