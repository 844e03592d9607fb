#pragma once
#include <optional>
#include <vector>

#include "foundation/Data/PlayerRecords.h"
#include "journey/Catalogue/CharFrameData.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "journey/Catalogue/StarDownData.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class CharMaterialFrame;

// Takes one star from a hero: previews the copies and universal fragments the star-down table gives back, and
// sends the star-down on confirm.
class StarDownPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "StarDownPanel";

  ObjectsDatabaseOs characterData;
  std::optional<CharFrameData> charFrameData;
  std::optional<StarDownData> starDownData;
  engine::Ref<CharMaterialFrame> materialPrefab;
  engine::Ref<engine::Transform> matPrefabsContainer;
  engine::Ref<engine::Text> txtCurrentStarLv;
  engine::Ref<engine::Image> imgStar, imgTargetCharFrame, imgTargetChar;
  engine::Ref<engine::Button> btnStarDown;
  PlayerCharacter playerCharacter;
  int currentStar = 0;

  void Setup(const PlayerCharacter& hero);
  void OnStarDown();
  // The live material tiles, in order.
  std::vector<CharMaterialFrame*> Tiles() const;
  // Whether the star-down request is out; a tap meanwhile sends nothing.
  bool Sending() const { return _sending; }

  void Start() override;

 private:
  bool _sending = false;
};

}  // namespace OrvaneTeam
