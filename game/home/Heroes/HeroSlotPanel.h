#pragma once
#include <string>
#include <vector>

#include "combat/Stats/CharacterName.h"
#include "foundation/Data/CurrencyId.h"
#include "foundation/Data/OrderedMap.h"
#include "foundation/Data/PlayerRecords.h"
#include "home/Heroes/FormationSnapshot.h"
#include "home/Heroes/HeroSlotUI.h"
#include "journey/Catalogue/CharacterRarities.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class FormationSlotUI;

struct HeroFilterUIData {
  engine::Ref<engine::Button> onToggle;
  engine::Ref<engine::Image> filterSelected;
};

// The hero tab: the four squad slots, every other owned hero filtered by class, the coin, gem and energy
// labels, and the formation editor whose Save sends the squad to the server.
class HeroSlotPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "HeroSlotPanel";

  OrderedMap<FormationSlots, engine::Ref<HeroSlotUI>> slotFormationUI;
  engine::Ref<HeroSlotUI> _heroSlotUITemplate;
  engine::Ref<engine::Button> _formationButton, _saveFormationButton;
  std::vector<engine::Ref<HeroSlotUI>> _heroSlotsPools;
  engine::Ref<FormationSlotUI> _formationSlotUI;
  OrderedMap<ChampClass, HeroFilterUIData> heroButtonFilters;
  OrderedMap<CharacterRarities, std::string> heroImageRarities;
  std::vector<ChampClass> _selectedFilters;
  bool _isFormationSelection = false;
  engine::Ref<HeroSlotUI> _heroSlotSelectionUI;
  engine::Ref<engine::Canvas> _formationBGCanvas;
  OrderedMap<CurrencyId, engine::Ref<engine::Text>> _currencyViewDictionary;
  engine::Ref<engine::Text> _txtEnergy;
  std::vector<engine::Ref<HeroSlotUI>> lstFormationHeroSlotUI;
  engine::Ref<HeroSlotUI> chosenFormationHeroSlotUI;

  void Init(bool useUpdateCharacterDataApi);
  void OnFormationButtonClick();
  void AutoChooseCharacterFormation(const PlayerCharacter& hero);
  void OnHeroSlotTouched(HeroSlotUI* widget);
  void OnSaveFormationButtonClick();
  void OnFilterButtonClick(ChampClass champClass);

  HeroSlotUI* FirstDeployableHeroSlotUI() const;
  HeroSlotUI* FirstDeployedHeroSlotUI() const;
  bool SaveInFlight() const { return _saving; }

  // Whether an owned hero belongs in the hero list: not in a slot, not a shard, and of a selected class when
  // `filters` is not empty.
  static bool Listed(const PlayerCharacter& hero, const std::vector<ChampClass>& filters);
  // "05/30": the energy with at least two digits over the maximum.
  static std::string EnergyText(int energy, int maxEnergy);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Hide(const std::any& data) override;

 private:
  void FillSlots(const OrderedMap<FormationSlots, engine::Ref<HeroSlotUI>>& widgets);
  void FillHeroList(HeroSlotUI* templ, std::vector<engine::Ref<HeroSlotUI>>& pool, bool filter, bool reload,
                    bool editor);
  void FillHeroListNow(HeroSlotUI* templ, std::vector<engine::Ref<HeroSlotUI>>& pool, bool filter, bool editor);
  void FillWidget(HeroSlotUI& widget, const PlayerCharacter* hero, FormationSlots slot);
  void RefillEditor();
  void CloseEditor();
  void RedrawFilters();
  void UpdateCurrencyLabels();
  void UpdateEnergy();
  void LeaveEditorUnsaved();

  FormationSnapshot _editStart;
  bool _saving = false;
  int _energyHandle = 0;
  bool _energySubscribed = false;
};

}  // namespace OrvaneTeam
