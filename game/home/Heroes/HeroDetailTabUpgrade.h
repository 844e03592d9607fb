#pragma once
#include <array>
#include <optional>
#include <string>

#include "combat/Stats/Stats.h"
#include "engine/core/Behaviour.h"
#include "foundation/Data/PlayerRecords.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class UpgradeDetailRow;

// The detail screen's level-up tab: the slot's power, level and stats, the next level's preview and costs,
// and Upgrade; for a hero without a slot, Deploy.
class HeroDetailTabUpgrade : public engine::Behaviour {
 public:
  struct PreviewRow {
    std::string name;
    float oldValue = 0;
    float newValue = 0;
  };
  struct Cost {
    int32_t coin = -1;
    int32_t meat = -1;
  };

  ObjectsDatabaseOs database;
  engine::Ref<engine::Text> txtPowerCounter, txtLv, txtAtk, txtHp, txtdef, txtcoin, txtmeat, txtundeployed,
      txtbtnPromote, txtbtnDeploy;
  engine::Ref<engine::Button> btnUpgrade, btnDeploy, btnTooltip;
  engine::Ref<UpgradeDetailRow> upgradeDetailRow;
  engine::Ref<engine::GameObject> ingredientGrp;
  engine::Ref<engine::Transform> detailContainer;
  engine::Ref<engine::GameObject> particleLevelUp;
  int32_t coinNeeded = -1;
  int32_t meatNeeded = -1;

  engine::Ref<engine::GameObject> playerModel;
  engine::Ref<engine::Transform> characterPos;
  std::optional<PlayerCharacter> playerCharacter;
  bool isDeployed = false;

  void UpdateUpgradeGroup();
  void UpgradeCharacter();
  void DeployCharacter();
  // Whether a level-up request is out; taps on Upgrade do nothing meanwhile.
  bool UpgradeInFlight() const { return _upgrading; }

  static std::array<PreviewRow, 3> Preview(int32_t level, const Stats& stats);
  static Cost LevelCost(int32_t level);
  // "<color=...>amount</color>/needed", red when short; "N/A" for an unknown cost.
  static std::string CostText(int64_t owned, int32_t needed);

  void Start() override;
  void OnEnable() override;

 private:
  void Close();
  bool _upgrading = false;
  bool _deploying = false;
};

}  // namespace OrvaneTeam
