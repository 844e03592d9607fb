/*
 * Runs the hero detail screen. HeroDataLoader takes a hero, builds its model under characterPos,
 * fills the header and redraws the tabs that are on screen; the arrows use StepTarget to pick a
 * neighbour and load it the same way. The tabs read the hero, the deployed flag and the model back
 * from the panel, so these are set before a tab is redrawn. Show puts up the loading popup and
 * HeroDataLoader takes it down, so a hero should be loaded after the panel is shown.
 */
#include "home/Heroes/HeroDetailPanel.h"

#include <algorithm>

#include "combat/Actor/ActorController.h"
#include "engine/core/LayerMask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "foundation/Utils/NumberFormatter.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/Gear/GearUpgradePanel.h"
#include "home/Heroes/Gear/HeroDetailTabGear.h"
#include "home/Heroes/HeroDetailTabUpgrade.h"
#include "home/Heroes/Stars/HeroDetailTabStarUp.h"
#include "home/Heroes/Stars/StarDownPanel.h"
#include "items/ItemExt.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

constexpr engine::Color kTabTitleOn{1, 1, 1, 1};
constexpr engine::Color kTabTitleOff{0.5f, 0.5f, 0.5f, 1};

// SetLayer is applied object by object, so the walk goes down through all children to move a whole
// model to one layer.
void SetLayerRecursively(engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (engine::Transform* child : go.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

void SetActive(engine::Image* image, bool on) {
  if (image != nullptr) image->gameObject().SetActive(on);
}

// A hero the screen can show: owned (by id) and in the catalogue.
bool Showable(const PlayerCharacter& hero) {
  PlayerCharacter* owned = nullptr;
  ObjectData entry;
  // Both lookups have to succeed; the filled-in results are dropped, as only the yes or no matters
  // here.
  return HeroSlotExt::GetPlayerCharacter(hero.id, owned) && HeroSlotExt::TryGetCharacterData(hero.characterName, entry);
}

}  // namespace

void HeroDetailPanel::Awake() {
  Panel::Awake();
  // The HUD's anchor, when it has one, replaces the panel's own. The model then hangs outside this
  // panel's fields, which is why OnBack hides the anchor and removes the model itself.
  if (HUDSystem* hud = HUDSystem::Existing(); hud != nullptr && hud->heroDetailPos) characterPos = hud->heroDetailPos;
}

void HeroDetailPanel::Start() {
  // Listeners keep this Ref and ask it for the panel at each event, so an event that comes after
  // the panel is gone does nothing.
  engine::Ref<HeroDetailPanel> self(this);
  auto bind = [&](engine::Button* button, void (HeroDetailPanel::*handler)()) {
    if (button == nullptr) return;
    button->onClick().AddListener([self, handler] {
      if (HeroDetailPanel* p = self.get()) (p->*handler)();
    });
  };
  bind(btnStarDown.get(), &HeroDetailPanel::OnStarDown);
  bind(btnBack.get(), &HeroDetailPanel::OnBack);
  bind(btnLeft.get(), &HeroDetailPanel::OnLeft);
  bind(btnRight.get(), &HeroDetailPanel::OnRight);
  bind(btnRageSkillInfo.get(), &HeroDetailPanel::OnRageSkillInfo);
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    if (engine::Toggle* toggle = toggles[i].toggle.get()) {
      // Captures the index and not a reference to the pair, because toggles is a public vector
      // that may change later; the bounds check covers a list that has become shorter.
      toggle->onValueChanged().AddListener([self, i](bool) {
        if (HeroDetailPanel* p = self.get(); p != nullptr && i < p->toggles.size()) p->OnToggleChanged(p->toggles[i]);
      });
    }
  }
}

void HeroDetailPanel::Show(const std::any& data, bool duplicatedShow) {
  Panel::Show(data, duplicatedShow);
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  PreloadGearIcons();
  if (!toggles.empty()) {
    currentSelectedTog = toggles.front().toggle;
    // Set without notifying, since the selection, the tab looks and the visible group are all set
    // directly in this method.
    if (engine::Toggle* toggle = toggles.front().toggle.get()) toggle->SetIsOnWithoutNotify(true);
  }
  RedrawToggles();
  TurnOnUpgradeGroup();
}

void HeroDetailPanel::PreloadGearIcons() {
  if (!PlayerData::storageData) return;
  // The loads are started and not waited for, so the screen opens without delay while the icons
  // arrive.
  for (const auto& [id, item] : PlayerData::storageData->listPlayerItems)
    engine::Forget(ItemExt::LoadGearIcon(item.ItemId, item.rarity));
}

// Destroys the remembered model first, then whatever other actors still hang under the anchor, so
// a new hero never stands beside an old one.
void HeroDetailPanel::DestroyModel() {
  if (engine::GameObject* model = _playerModel.get()) engine::Object::Destroy(model);
  _playerModel = nullptr;
  if (engine::Transform* anchor = characterPos.get()) {
    for (ActorController* actor : anchor->gameObject().GetComponentsInChildren<ActorController>(true))
      engine::Object::Destroy(&actor->gameObject());
  }
}

void HeroDetailPanel::HeroDataLoader(const PlayerCharacter& hero) {
  HUDSystem* hud = HUDSystem::Existing();
  // Show may already have put the popup up; it is raised here only when missing, as when an arrow
  // loads the next hero.
  if (hud != nullptr && hud->GetActivePanel<PopupLoading>() == nullptr)
    hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  DestroyModel();
  // Stored before the tabs are redrawn below, because they fetch the hero through
  // GetPlayerCharacter.
  _playerCharacter = hero;

  ObjectData entry;
  const bool catalogued = HeroSlotExt::TryGetCharacterData(hero.characterName, entry);
  PlayerCharacter* owned = nullptr;
  // A hero the catalogue or the owned list does not know gets no model.
  if (catalogued && HeroSlotExt::GetPlayerCharacter(hero.id, owned) && characterPos) {
    if (const engine::GameObject* prefab = engine::Templates::Get(entry.Prefab)) {
      if (engine::GameObject* model = engine::Instantiate(prefab, characterPos.get())) {
        _playerModel = model;
        if (auto* actor = model->GetComponent<ActorController>()) actor->SetPlayerCharacter(hero);
        model->transform().SetLocalRotation(engine::Quaternion::identity());
        SetLayerRecursively(*model, engine::LayerMask::NameToLayer("UI"));
      }
    }
    characterPos->gameObject().SetActive(true);
  }

  PlayerHeroSlotData* slot = nullptr;
  // The flag also guards the pointer: slot is read further down only when the lookup succeeded.
  isDeployedCharacter = HeroSlotExt::GetHeroSlotData(hero.id, slot);
  if (txtChampName) txtChampName->SetText(catalogued ? entry.Name : std::string());
  if (txtChampClass)
    txtChampClass->SetText(catalogued ? std::string(engine::EnumToString(entry.cardSkillClassInfo.skillClass)) : "");
  // This text shows the star count; the level belongs to the formation slot and is drawn by the
  // upgrade tab.
  if (txtChampLevel) txtChampLevel->SetText(std::to_string(hero.star));
  if (imgChampClass && catalogued) imgChampClass->SetSprite(entry.cardSkillClassInfo.classIcon);
  // Exactly one of the two star images is on: the grey one at 0 stars, the normal one from 1 star
  // up.
  SetActive(imgStarLevel.get(), hero.star > 0);
  SetActive(imgStarLevelGray.get(), hero.star <= 0);

  if (isDeployedCharacter) {
    if (power) power->SetActive(true);
    if (txtPowerCounter) txtPowerCounter->SetText(NumberFormatter::Format(slot->power));
  } else {
    // Power and statistics come from the slot, so a hero outside the squad has none to show.
    if (power) power->SetActive(false);
    for (engine::Text* text : {txtLv.get(), txtAtk.get(), txtHp.get(), txtdef.get()})
      if (text != nullptr) text->SetText("N/A");
  }

  // Only tabs that are on screen are redrawn here, whereas UpdateUpgradeGroup and UpdateGearGroup
  // redraw theirs without that check.
  if (HeroDetailTabUpgrade* tab = heroDetailTabUpgrade.get(); tab != nullptr && tab->isActiveAndEnabled())
    tab->UpdateUpgradeGroup();
  if (HeroDetailTabGear* tab = heroDetailTabGear.get(); tab != nullptr && tab->isActiveAndEnabled())
    tab->UpdateGearGroup();
  if (HeroDetailTabStarUp* tab = heroDetailTabStarUp.get(); tab != nullptr && tab->isActiveAndEnabled()) tab->Refresh();
  if (hud != nullptr) hud->Hide<PopupLoading>();
}

void HeroDetailPanel::UpdateUpgradeGroup() {
  if (HeroDetailTabUpgrade* tab = heroDetailTabUpgrade.get()) tab->UpdateUpgradeGroup();
}

void HeroDetailPanel::UpdateGearGroup() {
  if (HeroDetailTabGear* tab = heroDetailTabGear.get()) tab->UpdateGearGroup();
}

void HeroDetailPanel::HideGearUpgradePanel() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<GearUpgradePanel>();
}

// Builds the ring of heroes the arrows walk through, finds the shown hero's index in it, then
// steps from there until a showable hero turns up. The result is a copy, so it stays valid when
// the stored lists change.
std::optional<PlayerCharacter> HeroDetailPanel::StepTarget(int direction) const {
  if (!_playerCharacter || !PlayerData::storageData) return std::nullopt;
  std::vector<PlayerCharacter> group;
  int position = -1;
  if (isDeployedCharacter) {
    std::vector<std::pair<int, const PlayerHeroSlotData*>> occupied;
    for (const auto& [key, slot] : PlayerData::storageData->listPlayerHeroSlots)
      if (key != FormationSlots::None && slot.HasHero()) occupied.emplace_back(static_cast<int>(key), &slot);
    // Sorted by slot number, so the arrows follow the squad's order and do not depend on how the
    // map iterates.
    std::sort(occupied.begin(), occupied.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    PlayerHeroSlotData* current = nullptr;
    HeroSlotExt::GetHeroSlotData(_playerCharacter->characterName, current);
    for (const auto& [number, slot] : occupied) {
      // Compares addresses, which relies on GetHeroSlotData returning a pointer into
      // listPlayerHeroSlots. The index is taken before the push, so it equals the place this hero
      // is about to get.
      if (slot == current) position = static_cast<int>(group.size());
      PlayerCharacter* owned = nullptr;
      // A slot whose hero is not owned stays in the ring as a gap that is stepped over.
      if (HeroSlotExt::GetPlayerCharacter(slot->characterName, owned)) {
        group.push_back(*owned);
      } else {
        PlayerCharacter unknown;
        unknown.characterName = slot->characterName;
        group.push_back(unknown);
      }
    }
  } else {
    for (const PlayerCharacter& hero : PlayerData::storageData->ownedCharacters) {
      if (hero.type != ShardType::Character || HeroSlotExt::IsInSlot(hero)) continue;
      // The first entry with the shown name wins; later ones with the same name do not move the
      // position.
      if (position < 0 && hero.characterName == _playerCharacter->characterName) position = static_cast<int>(group.size());
      group.push_back(hero);
    }
  }
  const int count = static_cast<int>(group.size());
  if (position < 0 || count == 0) return std::nullopt;
  for (int step = 1; step <= count; ++step) {
    // The second modulo is needed because % keeps the sign in C++. With 3 heroes, position 0 and
    // direction -1, the first step gives -1 % 3 = -1, then (-1 + 3) % 3 = 2, the last hero. The
    // final step lands back on the shown hero, which closes the round.
    const int next = ((position + direction * step) % count + count) % count;
    if (Showable(group[static_cast<std::size_t>(next)])) return group[static_cast<std::size_t>(next)];
  }
  return std::nullopt;
}

void HeroDetailPanel::Step(int direction) {
  if (auto next = StepTarget(direction)) HeroDataLoader(*next);
}

void HeroDetailPanel::OnBack() {
  // The anchor may belong to the HUD and stay alive after this screen, so it is switched off here;
  // HeroDataLoader switches it on again.
  if (characterPos) characterPos->gameObject().SetActive(false);
  DestroyModel();
  // Through the manager, so the screen leaves its stack.
  if (HUDSystem* hud = HUDSystem::Existing(); hud != nullptr && hud->GetActivePanel<HeroDetailPanel>() == this) {
    hud->Hide<HeroDetailPanel>();
  } else {
    // Taken when the manager does not have this panel as its active one, so there is no stack
    // entry of its own to leave.
    Hide(std::any{});
  }
}

void HeroDetailPanel::OnStarDown() {
  HUDSystem* hud = HUDSystem::Existing();
  StarDownPanel* popup = hud ? hud->Show<StarDownPanel>(ShowType::KeepCurrent, true) : nullptr;
  if (popup != nullptr && _playerCharacter) popup->Setup(*_playerCharacter);
}

void HeroDetailPanel::OnToggleChanged(const ToggleImagePair& pair) {
  // An event for the tab already shown changes nothing.
  if (pair.toggle.get() == currentSelectedTog.get()) return;
  currentSelectedTog = pair.toggle;
  RedrawToggles();
  // A toggle that is none of these three still gets the selected look, but the visible group stays
  // as it was.
  if (pair.toggle.get() == togUpgrade.get()) TurnOnUpgradeGroup();
  else if (pair.toggle.get() == togStarUp.get()) TurnOnStarUpGroup();
  else if (pair.toggle.get() == togGear.get()) TurnOnGearGroup();
}

void HeroDetailPanel::RedrawToggles() {
  for (const ToggleImagePair& pair : toggles) {
    const bool current = pair.toggle.get() == currentSelectedTog.get();
    if (engine::Image* bg = pair.bgImage.get()) bg->SetAlpha(current ? 1.0f : 0.0f);
    SetActive(pair.icon.get(), current);
    SetActive(pair.iconGray.get(), !current);
    if (engine::Text* title = pair.txtTabTitle.get()) title->SetColor(current ? kTabTitleOn : kTabTitleOff);
  }
}

namespace {
// Switches on one group and the others off in a single pass. If the wanted group is null, no entry
// matches and all the groups go off.
void ShowOnly(engine::GameObject* on, std::initializer_list<engine::GameObject*> all) {
  for (engine::GameObject* group : all)
    if (group != nullptr) group->SetActive(group == on);
}
}  // namespace

void HeroDetailPanel::TurnOnUpgradeGroup() { ShowOnly(upgradeGroup.get(), {upgradeGroup.get(), starUpGroup.get(), gearGroup.get()}); }
void HeroDetailPanel::TurnOnStarUpGroup() { ShowOnly(starUpGroup.get(), {upgradeGroup.get(), starUpGroup.get(), gearGroup.get()}); }
void HeroDetailPanel::TurnOnGearGroup() { ShowOnly(gearGroup.get(), {upgradeGroup.get(), starUpGroup.get(), gearGroup.get()}); }

}  // namespace OrvaneTeam
