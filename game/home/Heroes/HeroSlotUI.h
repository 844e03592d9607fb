#pragma once
#include <optional>
#include <string>

#include "combat/Stats/CharacterName.h"
#include "engine/core/Behaviour.h"
#include "foundation/Data/PlayerRecords.h"
#include "home/HeroSlot/PlayerHeroSlotData.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One hero or slot tile of the roster and its formation editor. `formationSlot` is None on hero-list tiles.
class HeroSlotUI : public engine::Behaviour {
 public:
  std::optional<PlayerCharacter> playerCharacter;
  CharacterName characterName = CharacterName::None;
  FormationSlots formationSlot = FormationSlots::None;
  engine::Ref<engine::Image> selectedImage, heroRarityImage, heroIcon, heroTypeIcon, imgStar;
  engine::Ref<engine::Text> starNumberText, levelText, nameText;
  engine::Ref<engine::Button> onTouchButton;
  // The rectangle that shakes; the tile's own when unset.
  engine::Ref<engine::RectTransform> targetShake;
  bool initialized = false;

  void Normal();
  void Highlight();
  void GrayOut();
  void Shake();

  // A hero's name as shown: a space between a lower-case letter and a following capital (Fennec Fox).
  static std::string DisplayName(CharacterName name);

  static constexpr float kShakeOffset = 20.0f;
  static constexpr float kShakeStep = 0.075f;

 private:
  void SetLook(bool selected, float shade, bool touch);
};

}  // namespace OrvaneTeam
