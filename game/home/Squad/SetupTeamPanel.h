#pragma once
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "foundation/Data/PlayerRecords.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class HeroSelectUI;
class SquardUI;

enum class TabSetupTeam : int32_t { Squard = 0, Collection = 1 };

// The squad screen: the Squad tab's board editor and the Collection tab, over a list with a card for every
// owned hero.
class SetupTeamPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "SetupTeamPanel";

  engine::Ref<engine::Button> SquardBtn, CollectBtn;
  engine::Ref<engine::GameObject> SquardUIObject, CollectUI;
  engine::Ref<SquardUI> squardUI;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Transform> containList;
  engine::Ref<HeroSelectUI> ChampPrefab;
  engine::Ref<engine::Transform> contentUI, GoForTutorial;
  std::vector<engine::Ref<engine::Transform>> slotIcons;
  std::string selectImage = "TabSelected", noSelectImage = "TabNotSelected";

  std::vector<engine::Ref<HeroSelectUI>> poolChampUI;
  float normalPreferredHeight = 40;
  float enlargedPreferredHeight = 55;
  float animationDuration = 0.3f;
  engine::Ref<engine::Button> currentActiveButton;
  TabSetupTeam _currentTab = TabSetupTeam::Squard;
  engine::Ref<HeroSelectUI> _currentHeroCollectionTab;

  void SelectOrNotSelect(const PlayerCharacter& hero, HeroSelectUI* card);
  void RefreshBottomUI(const PlayerCharacter& hero);
  void RefressAllBottomUIForSquard();
  void ClearAllUIHeroSelected();
  void LoadPartBottomUI();
  // Chooses a tab button: nothing when it is the active one; else the heights animate and its action runs.
  void ChooseTab(engine::Button* button);

  void Start() override;
  void OnEnable() override;
  void Hide(const std::any& data) override;

 private:
  void SquadAction();
  void CollectionAction();
  engine::Routine AnimateHeight(engine::Ref<engine::Button> button, float from, float to);
  bool _started = false;
};

}  // namespace OrvaneTeam
