#pragma once
#include <optional>
#include <string>
#include <vector>

#include "backend/Records/HeroSlotRecords.h"
#include "combat/Stats/Stats.h"
#include "engine/core/Behaviour.h"
#include "foundation/Data/PlayerRecords.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "journey/Catalogue/StarUpData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class UpgradeDetailRow;

// The detail screen's star-up tab: the next star's cost in copies and picked materials, the statistics before
// and after it, and the star-up itself.
class HeroDetailTabStarUp : public engine::Behaviour {
 public:
  struct PreviewRow {
    std::string label;
    float oldValue = 0;
    float newValue = 0;
  };

  ObjectsDatabaseOs database;
  std::optional<StarUpData> starUpData;
  engine::Ref<UpgradeDetailRow> upgradeDetailRow;
  engine::Ref<engine::GameObject> copyIngredient, randomIngredient;
  engine::Ref<engine::Image> imgStarLevel, imgStarLevelGray, imgStarUp_charIcon;
  engine::Ref<engine::Text> txtIngredientCount, txtRarityIngredientCount, txtBtnStarUp;
  engine::Ref<engine::Button> btnStarUp, btnAddRarityIngredient;
  engine::Ref<engine::Transform> DetailContainer;
  engine::Ref<engine::GameObject> particleStarUp, particleStarUp_Sub;
  engine::Ref<engine::Transform> particleStarUp_OriPos;

  std::optional<PlayerCharacter> playerCharacter;
  int currentStar = 0;
  std::vector<PlayerCharacter> chosenCharMat;

  void UpdateStarUpGroup();
  // Empties the picks and fills the tab again (each time it is shown, and after the hero changes).
  void Refresh();
  // Takes a copy of the confirmed picks and refreshes the random count and the button.
  void UpdateRandomMatCount(const std::vector<PlayerCharacter>& picks);
  void CheckStarUpBtn();
  void StarUpCharacter();
  void OnAddRandomMaterial();
  const StarUp* Recipe() const;
  bool Sending() const { return _sending; }

  // "<color=red or green>have</color>/need": red while fewer than needed.
  static std::string CountLabel(int have, int need);
  // The star-up preview: base statistics plus the slot level's bonus, then times the next star's multiplier.
  static std::vector<PreviewRow> PreviewRows(Stats base, std::optional<int> slotLevel, int star);
  // Whether the star-up can be sent: a recipe exists, its copies and random materials are met, below the top star.
  static bool CanStarUp(const StarUp* recipe, int shardCount, std::size_t picked, int star);
  // The request body: the hero's copies first (when the recipe takes any), then each pick with amount 1.
  static StarUpWrapper RequestBody(const PlayerCharacter& hero, const StarUp* recipe,
                                   const std::vector<PlayerCharacter>& picks);

  void Start() override;
  void OnEnable() override;

 private:
  bool _sending = false;
};

}  // namespace OrvaneTeam
