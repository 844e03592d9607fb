#pragma once
#include <optional>
#include <vector>

#include "foundation/Data/PlayerRecords.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class HeroDetailTabGear;
class HeroDetailTabStarUp;
class HeroDetailTabUpgrade;
class UpgradeDetailRow;

// One tab's look on the detail screen.
struct ToggleImagePair {
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Image> bgImage, icon, iconGray;
  engine::Ref<engine::Text> txtTabTitle;
};

// One owned hero: its model, name, class, stars and power, the tabs, and arrows to the previous or next hero.
class HeroDetailPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "HeroDetailPanel";

  engine::Ref<HeroDetailTabUpgrade> heroDetailTabUpgrade;
  engine::Ref<HeroDetailTabGear> heroDetailTabGear;
  engine::Ref<HeroDetailTabStarUp> heroDetailTabStarUp;
  engine::Ref<engine::Image> imgChampClass;
  engine::Ref<engine::Toggle> togUpgrade, togStarUp, togGear;
  std::vector<ToggleImagePair> toggles;
  engine::Ref<engine::GameObject> upgradeGroup, starUpGroup, gearGroup;
  ObjectsDatabaseOs database;
  engine::Ref<UpgradeDetailRow> upgradeDetailRow;
  engine::Ref<engine::Transform> characterPos;
  engine::Ref<engine::Text> txtChampClass, txtChampName, txtChampLevel, txtPowerCounter, txtLv, txtAtk, txtHp, txtdef;
  engine::Ref<engine::Button> btnRageSkillInfo, btnStarDown, btnSkin, btnBack, btnLeft, btnRight;
  engine::Ref<engine::Image> imgStarLevel, imgStarLevelGray, imgRageSkillIcon;
  engine::Ref<engine::GameObject> power;
  std::vector<PlayerCharacter> unDeployedCharacter;

  void HeroDataLoader(const PlayerCharacter& hero);
  // Redraws after a gear answer: the level-up tab's statistics, then the gear tab and its popup.
  void UpdateUpgradeGroup();
  void UpdateGearGroup();
  void HideGearUpgradePanel();

  HeroDetailTabUpgrade* _heroDetailTabUpgrade() const { return heroDetailTabUpgrade.get(); }
  const PlayerCharacter* GetPlayerCharacter() const { return _playerCharacter ? &*_playerCharacter : nullptr; }
  bool IsDeployedCharacter() const { return isDeployedCharacter; }
  engine::GameObject* PlayerModel() const { return _playerModel.get(); }
  engine::Transform* CharacterPos() const { return characterPos.get(); }

  void OnBack();
  void OnStarDown();
  void OnLeft() { Step(-1); }
  void OnRight() { Step(+1); }
  void OnRageSkillInfo() {}
  void OnToggleChanged(const ToggleImagePair& pair);
  void TurnOnUpgradeGroup();
  void TurnOnStarUpGroup();
  void TurnOnGearGroup();

  // The hero `direction` steps away among the heroes of the shown one's group (squad slots, or heroes without
  // a slot), wrapping; heroes without an owned entry or a catalogue entry are passed over. None when the shown
  // hero is not in its group or no other hero can be shown.
  std::optional<PlayerCharacter> StepTarget(int direction) const;

  void Awake() override;
  void Start() override;
  void Show(const std::any& data, bool duplicated) override;

 private:
  void Step(int direction);
  void RedrawToggles();
  void PreloadGearIcons();
  void DestroyModel();

  std::optional<PlayerCharacter> _playerCharacter;
  engine::Ref<engine::GameObject> _playerModel;
  bool isDeployedCharacter = false;
  engine::Ref<engine::Toggle> currentSelectedTog;
};

}  // namespace OrvaneTeam
