/*
 * Draws the squad slots and the hero list from PlayerData::storageData and turns taps on them into
 * either a detail view or a squad edit. Every fill ends in FillWidget, which also connects a
 * widget's tap to OnHeroSlotTouched. In the editor a tap on a listed hero chooses it, and a tap on
 * a slot then places it in the local slots at once, so _editStart holds the earlier slots until a
 * save is accepted or the edit is dropped. Init has to run to fill the panel, and it runs again
 * after a save closes the editor.
 */
#include "home/Heroes/HeroSlotPanel.h"

#include <algorithm>
#include <cstdio>

#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerResourceExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/FormationSlotUI.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/HeroSlotRequests.h"
#include "home/Squad/HomeSquadSeam.h"
#include "templates/HeroesTemplates.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// A null component is skipped, so callers can pass an unset reference's get() without checking it.
void SetShown(engine::Component* component, bool on) {
  if (component != nullptr) component->gameObject().SetActive(on);
}

// Looks the HUD up at the moment of the call, because the save handlers run later than the code
// that showed the popup.
void HideLoading() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PopupLoading>();
}

}  // namespace

// The catalogue is consulted only when a class filter is set. A hero without a catalogue entry is
// therefore listed with no filter but left out under any filter.
bool HeroSlotPanel::Listed(const PlayerCharacter& hero, const std::vector<ChampClass>& filters) {
  if (HeroSlotExt::IsInSlot(hero.id) || hero.type == ShardType::Shard) return false;
  if (filters.empty()) return true;
  ObjectData entry;
  if (!HeroSlotExt::TryGetCharacterData(hero.characterName, entry)) return false;
  return std::find(filters.begin(), filters.end(), entry.cardSkillClassInfo.skillClass) != filters.end();
}

// An energy of 5 out of 30 gives "05/30", and 120 gives "120/30", since the width is a minimum.
// Two 32-bit numbers of at most 11 characters, the slash and the terminator need 24 bytes, so the
// buffer cannot cut the text.
std::string HeroSlotPanel::EnergyText(int energy, int maxEnergy) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d/%d", energy, maxEnergy);
  return buffer;
}

// Each listener holds a Ref and checks it when the click comes, so a click that outlives the panel
// does nothing.
void HeroSlotPanel::Awake() {
  Panel::Awake();
  engine::Ref<HeroSlotPanel> self(this);
  if (_formationButton) _formationButton->onClick().AddListener([self] {
    if (auto* p = self.get()) p->OnFormationButtonClick();
  });
  if (_saveFormationButton) _saveFormationButton->onClick().AddListener([self] {
    if (auto* p = self.get()) p->OnSaveFormationButtonClick();
  });
  for (const auto& [champClass, filter] : heroButtonFilters) {
    if (engine::Button* button = filter.onToggle.get()) {
      // A named copy, because before C++20 a lambda cannot capture a structured binding, and the
      // value has to outlast the loop.
      const ChampClass c = champClass;
      button->onClick().AddListener([self, c] {
        if (auto* p = self.get()) p->OnFilterButtonClick(c);
      });
    }
  }
}

// The flag keeps the panel to one subscription, since _energyHandle can remember only one to
// remove.
void HeroSlotPanel::OnEnable() {
  if (EnergyManager* energy = EnergyManager::GetInstance(); energy != nullptr && !_energySubscribed) {
    engine::Ref<HeroSlotPanel> self(this);
    _energyHandle = energy->OnEnergyChanged += [self] {
      if (auto* p = self.get()) p->UpdateEnergy();
    };
    _energySubscribed = true;
  }
}

// The flag is cleared even when the manager no longer exists, so the next OnEnable can subscribe
// again.
void HeroSlotPanel::OnDisable() {
  if (EnergyManager* energy = EnergyManager::GetInstance(); energy != nullptr && _energySubscribed)
    energy->OnEnergyChanged -= _energyHandle;
  _energySubscribed = false;
  LeaveEditorUnsaved();
}

// The edit is dropped before the base class hides the panel, so the slots are already back when
// Panel::Hide runs.
void HeroSlotPanel::Hide(const std::any& data) {
  LeaveEditorUnsaved();
  Panel::Hide(data);
}

// Leaving the roster with the editor open drops the edit: the slots go back to what the server holds.
void HeroSlotPanel::LeaveEditorUnsaved() {
  // While a save is out the snapshot must stay: the reply handlers still have to choose between
  // Restore and Forget.
  if (!_editStart.Held() || _saving) return;
  _editStart.Restore();
  _isFormationSelection = false;
  chosenFormationHeroSlotUI = nullptr;
  if (_formationSlotUI) _formationSlotUI->gameObject().SetActive(false);
}

// Resets the whole panel to its unfiltered, closed-editor state. The filters are cleared before
// the list is filled because FillHeroListNow reads them. With `useUpdateCharacterDataApi` the hero
// list is filled from the loader's callback, while the slots are drawn at once from the local
// data.
void HeroSlotPanel::Init(bool useUpdateCharacterDataApi) {
  SetShown(_heroSlotUITemplate.get(), false);
  SetShown(_formationSlotUI.get(), false);
  if (_formationSlotUI) SetShown(_formationSlotUI->heroSlotUITemplate.get(), false);
  _selectedFilters.clear();
  for (auto& widget : _heroSlotsPools) SetShown(widget.get(), false);
  FillSlots(slotFormationUI);
  FillHeroList(_heroSlotUITemplate.get(), _heroSlotsPools, true, useUpdateCharacterDataApi, false);
  _isFormationSelection = false;
  UpdateCurrencyLabels();
  UpdateEnergy();
  // Opening the editor raises this canvas to 1; here it goes back down to -3.
  if (_formationBGCanvas) _formationBGCanvas->SetSortingOrder(-3);
  SetShown(_formationSlotUI.get(), false);
  RedrawFilters();
}

// A slot with no record, or whose record has no hero id, passes a null hero, which makes
// FillWidget hide the icons and the stars. Nothing is drawn before the player data exists.
void HeroSlotPanel::FillSlots(const OrderedMap<FormationSlots, engine::Ref<HeroSlotUI>>& widgets) {
  if (!PlayerData::storageData) return;
  for (const auto& [slot, ref] : widgets) {
    HeroSlotUI* widget = ref.get();
    if (widget == nullptr) continue;
    const PlayerHeroSlotData* record = PlayerData::storageData->listPlayerHeroSlots.TryGet(slot);
    PlayerCharacter* hero = nullptr;
    if (record != nullptr && record->userCharacterId) HeroSlotExt::GetPlayerCharacter(*record->userCharacterId, hero);
    FillWidget(*widget, hero, slot);
  }
}

// All pooled widgets are hidden first, so heroes that no longer belong in the list do not stay on
// screen, not even while a reload is pending. Without a loader a reload falls back to the local
// data.
void HeroSlotPanel::FillHeroList(HeroSlotUI* templ, std::vector<engine::Ref<HeroSlotUI>>& pool, bool filter,
                                 bool reload, bool editor) {
  for (auto& widget : pool) SetShown(widget.get(), false);
  auto* loader = Tessmor::UserDataLoader::GetInstance();
  if (!reload || loader == nullptr) {
    FillHeroListNow(templ, pool, filter, editor);
    return;
  }
  engine::Ref<HeroSlotPanel> self(this);
  engine::Ref<HeroSlotUI> templRef(templ);
  // The callback reaches the pool through the panel instead of capturing `pool`, since a captured
  // reference would dangle if the panel were destroyed first. It therefore serves the main list,
  // not the editor's.
  loader->GetOwnedCharacterData([self, templRef, filter] {
    if (auto* p = self.get()) p->FillHeroListNow(templRef.get(), p->_heroSlotsPools, filter, false);
  });
}

// Rebuilds the list from the owned heroes. lstFormationHeroSlotUI is emptied on every fill and
// refilled only for the editor, so it holds just the widgets that the latest editor fill handed
// out.
void HeroSlotPanel::FillHeroListNow(HeroSlotUI* templ, std::vector<engine::Ref<HeroSlotUI>>& pool, bool filter,
                                    bool editor) {
  lstFormationHeroSlotUI.clear();
  if (!PlayerData::storageData) return;
  // A static empty list lets the reference below bind to either choice without copying the
  // selected filters.
  static const std::vector<ChampClass> kNoFilter;
  const std::vector<ChampClass>& filters = filter ? _selectedFilters : kNoFilter;
  // With the template at index 0 the heroes get 1, 2, 3 and so on; heroes that are not listed use
  // up no index.
  int shown = templ != nullptr ? templ->transform().GetSiblingIndex() : -1;
  for (const PlayerCharacter& hero : PlayerData::storageData->ownedCharacters) {
    if (!Listed(hero, filters)) continue;
    HeroSlotUI* widget = nullptr;
    ObjectPoolExt::Use(templ, pool, widget);
    if (widget == nullptr) continue;
    // The pool hands out any free widget; the list shows them in the heroes' order, after the template.
    widget->transform().SetSiblingIndex(++shown);
    FillWidget(*widget, &hero, FormationSlots::None);
    if (editor) {
      lstFormationHeroSlotUI.emplace_back(widget);
      widget->Normal();
    }
  }
}

// Serves slots and list entries alike: `slot` is None for a list entry, and `hero` is null for an
// empty slot. `slot` is stored on the widget because OnHeroSlotTouched uses it to tell the two
// apart.
void HeroSlotPanel::FillWidget(HeroSlotUI& widget, const PlayerCharacter* hero, FormationSlots slot) {
  widget.formationSlot = slot;
  if (hero != nullptr) {
    widget.playerCharacter = *hero;
    widget.characterName = hero->characterName;
  }
  // Widgets are reused from fill to fill, so the listener is added once only; a second one would
  // handle each tap twice and cancel a choice as soon as it was made.
  if (!widget.initialized && widget.onTouchButton) {
    engine::Ref<HeroSlotPanel> self(this);
    engine::Ref<HeroSlotUI> ref(&widget);
    widget.onTouchButton->onClick().AddListener([self, ref] {
      if (auto* p = self.get()) p->OnHeroSlotTouched(ref.get());
    });
    widget.initialized = true;
  }
  // The level is read from the slot's record, not from the hero, so a list entry has none to show.
  SetShown(widget.levelText.get(), slot != FormationSlots::None);
  const std::string name = HeroSlotUI::DisplayName(widget.characterName);
  auto rarity = [this](CharacterRarities r) {
    const std::string* sprite = heroImageRarities.TryGet(r);
    return sprite ? *sprite : std::string();
  };
  // The Normal frame goes on first, so that a reused widget does not keep the frame of the hero it
  // showed before; a hero found in the catalogue replaces it below.
  if (widget.heroRarityImage) widget.heroRarityImage->SetSprite(rarity(CharacterRarities::Normal));
  if (slot != FormationSlots::None && PlayerData::storageData) {
    if (const PlayerHeroSlotData* record = PlayerData::storageData->listPlayerHeroSlots.TryGet(slot)) {
      if (widget.levelText) widget.levelText->SetText("Lv." + std::to_string(record->level));
    }
    if (widget.nameText) widget.nameText->SetText(name);
  }
  // The star number's parent is switched rather than the text alone, so whatever else sits in that
  // group disappears with it.
  engine::GameObject* starGroup =
      widget.starNumberText && widget.starNumberText->transform().parent() != nullptr
          ? &widget.starNumberText->transform().parent()->gameObject()
          : nullptr;
  if (hero != nullptr && hero->characterName != CharacterName::None) {
    PlayerCharacter* owned = nullptr;
    ObjectData entry;
    if (!HeroSlotExt::GetPlayerCharacter(hero->id, owned) || !HeroSlotExt::TryGetCharacterData(hero->characterName, entry))
      return;
    // The star count comes from the record looked up by id, not from the `hero` passed in.
    if (widget.starNumberText) widget.starNumberText->SetText(std::to_string(owned->star));
    if (widget.heroIcon) widget.heroIcon->SetSprite(entry.characterIcon.iconType);
    if (widget.heroTypeIcon) widget.heroTypeIcon->SetSprite(entry.cardSkillClassInfo.classIcon);
    if (widget.heroRarityImage) widget.heroRarityImage->SetSprite(rarity(entry.rarity));
    if (widget.nameText) widget.nameText->SetText(name);
    SetShown(widget.heroIcon.get(), true);
    if (starGroup != nullptr) starGroup->SetActive(true);
    SetShown(widget.heroTypeIcon.get(), true);
    return;
  }
  SetShown(widget.heroTypeIcon.get(), false);
  SetShown(widget.heroIcon.get(), false);
  if (starGroup != nullptr) starGroup->SetActive(false);
}

// Outside the editor a tap opens the hero's details, and a widget without a known hero does
// nothing. Inside the editor, a slot takes the hero chosen before, while a list entry becomes the
// choice or gives it up.
void HeroSlotPanel::OnHeroSlotTouched(HeroSlotUI* widget) {
  if (widget == nullptr) return;
  if (!_isFormationSelection) {
    PlayerCharacter* hero = nullptr;
    if (!widget->playerCharacter || !HeroSlotExt::GetPlayerCharacter(widget->playerCharacter->id, hero)) return;
    // Copied before the panel is shown, so what the detail panel loads does not depend on the
    // looked-up pointer staying valid.
    const PlayerCharacter shown = *hero;
    HUDSystem* hud = HUDSystem::Existing();
    if (hud == nullptr) return;
    if (auto* detail = ShowHeroesPanel<HeroDetailPanel>(*hud)) detail->HeroDataLoader(shown);
    return;
  }
  if (widget->formationSlot != FormationSlots::None) {
    HeroSlotUI* chosen = chosenFormationHeroSlotUI.get();
    // A slot tapped before a hero is chosen changes nothing.
    if (chosen == nullptr || !chosen->playerCharacter) return;
    if (HeroSlotUI* previous = _heroSlotSelectionUI.get(); previous != nullptr && previous->selectedImage)
      previous->selectedImage->gameObject().SetActive(false);
    _heroSlotSelectionUI = widget;
    // Take comes before SetHeroToSlot, so the snapshot cannot already contain this placement. The
    // change is local until Save posts it.
    _editStart.Take();
    HeroSlotExt::SetHeroToSlot(*chosen->playerCharacter, widget->formationSlot);
    // The choice is dropped before the refill, because the refill may give the same pooled widget
    // to another hero.
    chosenFormationHeroSlotUI = nullptr;
    RefillEditor();
    return;
  }
  const bool listed = std::any_of(lstFormationHeroSlotUI.begin(), lstFormationHeroSlotUI.end(),
                                  [widget](const auto& w) { return w.get() == widget; });
  if (!listed) return;
  // A second tap on the chosen hero cancels the choice and makes the other heroes touchable again.
  if (chosenFormationHeroSlotUI.get() == widget) {
    for (auto& w : lstFormationHeroSlotUI)
      if (w) w->Normal();
    chosenFormationHeroSlotUI = nullptr;
    return;
  }
  chosenFormationHeroSlotUI = widget;
  // The chosen widget is in this list too, so Highlight has to follow the loop; the other way
  // round it would end up gray and untouchable.
  for (auto& w : lstFormationHeroSlotUI)
    if (w) w->GrayOut();
  widget->Highlight();
  if (_formationSlotUI)
    for (const auto& [slot, w] : _formationSlotUI->formationSlots)
      if (w) w->Shake();
}

// Redraws both halves of the editor after the slots change. The class filters are not applied
// here, so heroes of every class can be placed.
void HeroSlotPanel::RefillEditor() {
  if (!_formationSlotUI) return;
  FillSlots(_formationSlotUI->formationSlots);
  FillHeroList(_formationSlotUI->heroSlotUITemplate.get(), _formationSlotUI->heroSlotPools, false, false, true);
}

// The snapshot is taken before the editor accepts a tap; it is what leaving without saving, or a
// failed save, goes back to.
void HeroSlotPanel::OnFormationButtonClick() {
  _isFormationSelection = true;
  _editStart.Take();
  if (_formationBGCanvas) _formationBGCanvas->SetSortingOrder(1);
  if (!_formationSlotUI) return;
  FillSlots(_formationSlotUI->formationSlots);
  _formationSlotUI->gameObject().SetActive(true);
  FillHeroList(_formationSlotUI->heroSlotUITemplate.get(), _formationSlotUI->heroSlotPools, false, false, true);
}

// Acts as a tap on that hero's list entry, so the editor has to be open and filled first. A hero
// already in a slot is not listed and is ignored, and a second call for the same hero cancels the
// choice.
void HeroSlotPanel::AutoChooseCharacterFormation(const PlayerCharacter& hero) {
  for (auto& w : lstFormationHeroSlotUI) {
    if (w && w->playerCharacter && w->playerCharacter->id == hero.id) {
      OnHeroSlotTouched(w.get());
      return;
    }
  }
}

// Leaves the slots and the snapshot alone, so the caller has to settle them with Restore or Forget
// beforehand.
void HeroSlotPanel::CloseEditor() {
  SetShown(_formationSlotUI.get(), false);
  _isFormationSelection = false;
  chosenFormationHeroSlotUI = nullptr;
}

void HeroSlotPanel::OnSaveFormationButtonClick() {
  if (_saving) return;
  HUDSystem* hud = HUDSystem::Existing();
  if (hud != nullptr) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  engine::Ref<HeroSlotPanel> self(this);
  // Set before the post, so that a handler running before PostSquad returns would not have its
  // reset overwritten.
  _saving = true;
  const bool sent = HeroSlotRequests::PostSquad(
      HeroSlotRequests::SquadPairs(),
      [self](const std::vector<HeroSlotWrapper>& slots) {
        // The popup is hidden before the panel is checked, so it goes away even if the panel is
        // gone by then. The accepted slots are likewise written without the panel.
        HideLoading();
        HeroSlotPanel* p = self.get();
        if (p != nullptr) p->_saving = false;
        if (!HeroSlotRequests::ApplySlots(slots)) {
          if (p != nullptr) {
            // Slots that could not be written locally put the old squad back and leave the editor
            // open.
            p->_editStart.Restore();
            p->RefillEditor();
          }
          return;
        }
        if (p == nullptr) return;
        // The old squad is forgotten before the editor closes; a snapshot still held would let a
        // later exit put it back over the accepted one.
        p->_editStart.Forget();
        p->CloseEditor();
        HomeSquadSeam::InstantiateTeam();
        p->Init(true);
      },
      [self](bool transferFailed, const std::string&) {
        HideLoading();
        HeroSlotPanel* p = self.get();
        if (p == nullptr) return;
        p->_saving = false;
        // Nothing the server did not accept stays in the slots.
        p->_editStart.Restore();
        // A transfer failure closes the editor and reloads the heroes, while a refusal by the
        // server keeps the editor open on the restored slots.
        if (transferFailed) {
          p->CloseEditor();
          HomeSquadSeam::InstantiateTeam();
          p->Init(true);
        } else {
          p->RefillEditor();
        }
      });
  // When nothing was sent neither handler runs, so the flag and the popup are undone here. The
  // edit stays in the editor for another try.
  if (!sent) {
    _saving = false;
    HideLoading();
  }
}

// Choosing a class replaces the previous one, so at most one is selected; tapping the selected
// class again keeps it, and None clears it.
void HeroSlotPanel::OnFilterButtonClick(ChampClass champClass) {
  if (champClass == ChampClass::None) {
    _selectedFilters.clear();
  } else if (std::find(_selectedFilters.begin(), _selectedFilters.end(), champClass) == _selectedFilters.end()) {
    _selectedFilters = {champClass};
  }
  RedrawFilters();
  FillHeroList(_heroSlotUITemplate.get(), _heroSlotsPools, true, false, false);
}

// The None mark is switched on first and stays on if nothing is selected. Otherwise the last loop
// turns it off, because None never counts as selected there.
void HeroSlotPanel::RedrawFilters() {
  for (auto& [c, filter] : heroButtonFilters) SetShown(filter.filterSelected.get(), false);
  if (auto* none = heroButtonFilters.TryGet(ChampClass::None)) SetShown(none->filterSelected.get(), true);
  if (_selectedFilters.empty()) return;
  for (auto& [c, filter] : heroButtonFilters) {
    const bool on = c != ChampClass::None &&
                    std::find(_selectedFilters.begin(), _selectedFilters.end(), c) != _selectedFilters.end();
    SetShown(filter.filterSelected.get(), on);
  }
}

void HeroSlotPanel::UpdateCurrencyLabels() {
  if (!PlayerData::storageData) return;
  for (const CurrencyId id : {CurrencyId::coin, CurrencyId::gem}) {
    if (auto* label = _currencyViewDictionary.TryGet(id); label != nullptr && *label)
      (*label)->SetText(PlayerResourceExts::GetCurrency(*PlayerData::storageData, id).ToString());
  }
}

// Without an energy manager the maximum is shown as 0, so an energy of 5 reads "05/0".
void HeroSlotPanel::UpdateEnergy() {
  if (!_txtEnergy || !PlayerData::storageData) return;
  EnergyManager* energy = EnergyManager::GetInstance();
  _txtEnergy->SetText(EnergyText(PlayerData::storageData->Energy, energy != nullptr ? energy->MaxEnergy : 0));
}

// Takes the child right after index 0, the place where the list starts when the template is its
// container's first child. A container with one child or none gives null.
HeroSlotUI* HeroSlotPanel::FirstDeployableHeroSlotUI() const {
  HeroSlotUI* templ = _heroSlotUITemplate.get();
  engine::Transform* container = templ != nullptr ? templ->transform().parent() : nullptr;
  if (container == nullptr || container->childCount() <= 1) return nullptr;
  return container->GetChild(1)->gameObject().GetComponent<HeroSlotUI>();
}

// First means first in the table's own order, and the slot may be empty of a hero.
HeroSlotUI* HeroSlotPanel::FirstDeployedHeroSlotUI() const {
  if (slotFormationUI.empty()) return nullptr;
  return slotFormationUI.begin()->second.get();
}

}  // namespace OrvaneTeam
