#pragma once
#include <optional>
#include <vector>

#include "foundation/Data/PlayerRecords.h"
#include "journey/Catalogue/StarUpData.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class CharMaterialFrame;

// The star-up material picker: the owned records that may be spent, and the picks in picking order. Confirm
// hands a copy of the picks to the star-up tab.
class StarUpPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "StarUpPanel";

  std::optional<StarUpData> starUpData;
  engine::Ref<CharMaterialFrame> charMaterialPrefab;
  engine::Ref<engine::Text> txtMaterialAmount;
  engine::Ref<engine::Transform> materialContainer, chosenMaterialContainer;
  engine::Ref<engine::Button> btnQuickSelect, btnConfirm;
  PlayerCharacter playerCharacter;
  std::vector<PlayerCharacter> chosenCharMat;

  void Setup(const PlayerCharacter& hero);
  void UpdateText();
  void OnConFirm();
  void OnQuickSelect() {}
  // Picks the record of a selectable tile; false when it may not be picked again (a hero record once, a shard
  // entry at most its shard count).
  bool Pick(CharMaterialFrame& tile);
  void Unpick(CharMaterialFrame& chosenTile);

  // The records the recipe lets the hero spend, in the owned list's order: the same-star copies first, then the
  // non-hero records at the random material's star.
  static std::vector<PlayerCharacter> Candidates(const PlayerCharacter& hero, const StarUp* recipe);
  // How often a record may be picked.
  static int PickLimit(const PlayerCharacter& record);
  std::vector<CharMaterialFrame*> Tiles(const engine::Transform* container) const;

  void Start() override;
  void OnEnable() override;

 private:
  const StarUp* Recipe() const;
  void Clear();
};

}  // namespace OrvaneTeam
