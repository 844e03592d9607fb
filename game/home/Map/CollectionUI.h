#pragma once
#include <optional>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "foundation/Data/PlayerRecords.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// The squad screen's preview card of one hero: name, catalogue star rating, class, base stats and 3D figure.
class CollectionUI : public engine::Behaviour {
 public:
  static constexpr const char* kFigureLayer = "UI";

  std::optional<ObjectsDatabaseOs> database;
  engine::Ref<engine::Text> nameChamp;
  std::vector<engine::Ref<engine::Image>> starChamp;
  // [0] a star within the rating, [1] one beyond it.
  std::vector<engine::Sprite> stars;
  engine::Ref<engine::Image> classIcon;
  engine::Ref<engine::Text> txtHealth, txtAttack, txtDef;
  engine::Ref<engine::Transform> charcterPos;
  engine::Ref<engine::Button> statsChamp;
  std::optional<PlayerCharacter> _playerCharacter;
  engine::Ref<engine::GameObject> _playerModel;

  void Awake() override;
  void HeroSellected(const PlayerCharacter& character);
};

}  // namespace OrvaneTeam
