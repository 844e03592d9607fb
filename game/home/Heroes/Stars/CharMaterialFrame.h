#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "foundation/Data/PlayerRecords.h"
#include "journey/Catalogue/CharFrameData.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// A small material tile: a hero (icon and rarity frame) or a universal fragment, with a star count.
class CharMaterialFrame : public engine::Behaviour {
 public:
  ObjectsDatabaseOs characterData;
  std::optional<CharFrameData> charFrameData;
  engine::Ref<engine::Image> imgCharFrame, imgCharIcon, imgUniversalFragment, imgStar;
  engine::Ref<engine::Text> txtStarLevel;
  // The tile's tap target (the picker binds it).
  engine::Ref<engine::Button> button;
  PlayerCharacter hero;

  // `customStarLv` -1 shows the hero's own star.
  void Setup(const PlayerCharacter& playerCharacter, bool isUniversalFragment, int customStarLv);
  void Darken();
  void Brighten();
  bool IsUniversalFragment() const { return _universal; }
  int StarLevel() const { return _star; }

 private:
  void Tint(float value);

  bool _universal = false;
  int _star = 0;
};

}  // namespace OrvaneTeam
