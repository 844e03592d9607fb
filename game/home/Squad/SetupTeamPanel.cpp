/*
 * Runs the two tabs of the squad screen and the hero list they share. A tap on a list card goes to
 * SelectOrNotSelect, which either shows the hero in the collection view or has SquardUI add it to
 * or remove it from the board. Both tabs use the same selected mark: on the squad tab it means the
 * hero holds a slot, on the collection tab it is the one hero on show. Each tab action therefore
 * redraws the marks.
 */
#include "home/Squad/SetupTeamPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Squad/HeroDragHandler.h"
#include "home/Squad/HeroSelectUI.h"
#include "home/Squad/HomeSquadSeam.h"
#include "home/Squad/SquardUI.h"

namespace OrvaneTeam {

void SetupTeamPanel::Start() {
  engine::Ref<SetupTeamPanel> self(this);
  _started = true;
  // This choice comes before the listeners and the list: it sets the active button, so a later
  // click on the same tab does nothing.
  ChooseTab(SquardBtn.get());
  for (engine::Button* button : {SquardBtn.get(), CollectBtn.get()}) {
    if (button == nullptr) continue;
    // The listeners hold references and not raw pointers, since a click may come after the panel
    // is gone.
    engine::Ref<engine::Button> ref(button);
    button->onClick().AddListener([self, ref] {
      if (auto* p = self.get()) p->ChooseTab(ref.get());
    });
  }
  LoadPartBottomUI();
}

void SetupTeamPanel::OnEnable() {
  if (SquardUI* squad = squardUI.get()) squad->BeginEdit();
  // Before Start has run, the list is left to Start, so that the first opening does not build it
  // twice.
  if (_started) LoadPartBottomUI();
}

void SetupTeamPanel::Hide(const std::any& data) {
  // Unsaved edits are rolled back before the panel closes. SquardUI skips this during a save,
  // because the server's answer then settles the edit.
  if (SquardUI* squad = squardUI.get()) squad->LeaveUnsaved();
  Panel::Hide(data);
}

void SetupTeamPanel::ChooseTab(engine::Button* button) {
  if (button == nullptr || button == currentActiveButton.get()) return;
  if (engine::Button* previous = currentActiveButton.get()) {
    StartRoutine(AnimateHeight(previous, enlargedPreferredHeight, normalPreferredHeight));
    if (auto* image = previous->GetComponent<engine::Image>()) image->SetSprite(noSelectImage);
  }
  StartRoutine(AnimateHeight(button, normalPreferredHeight, enlargedPreferredHeight));
  if (auto* image = button->GetComponent<engine::Image>()) image->SetSprite(selectImage);
  currentActiveButton = button;
  if (button == SquardBtn.get()) SquadAction();
  else if (button == CollectBtn.get()) CollectionAction();
}

// Moves the height in a straight line: from 40 to 55 over 0.3 seconds, it stands at 47.5 after
// 0.15. The button is held by reference because it may disappear between frames.
engine::Routine SetupTeamPanel::AnimateHeight(engine::Ref<engine::Button> button, float from, float to) {
  const float duration = animationDuration;
  float elapsed = 0;
  auto set = [&](float height) {
    if (!button) return;
    if (auto* layout = button->GetComponent<engine::LayoutElement>()) layout->SetPreferredHeight(height);
  };
  // A duration of zero skips the loop, and with it the division, and the end height is set at
  // once.
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    set(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  set(to);
}

void SetupTeamPanel::SquadAction() {
  // The collection tab leaves a single mark behind, so the marks are read from the slots again.
  RefressAllBottomUIForSquard();
  _currentTab = TabSetupTeam::Squard;
  if (SquardUIObject) SquardUIObject->SetActive(true);
  if (CollectUI) CollectUI->SetActive(false);
}

void SetupTeamPanel::CollectionAction() {
  _currentTab = TabSetupTeam::Collection;
  ClearAllUIHeroSelected();
  // The card chosen last on this tab is marked again. On the first visit the first card is marked
  // instead and the first owned hero is shown, which match because the list is filled in that
  // order.
  if (HeroSelectUI* remembered = _currentHeroCollectionTab.get()) {
    remembered->SetupHeroSelected(true);
  } else if (!poolChampUI.empty() && poolChampUI.front()) {
    poolChampUI.front()->SetupHeroSelected(true);
    if (PlayerData::storageData && !PlayerData::storageData->ownedCharacters.empty())
      HomeSquadSeam::HeroSellected(PlayerData::storageData->ownedCharacters.front());
    _currentHeroCollectionTab = poolChampUI.front();
  }
  if (SquardUIObject) SquardUIObject->SetActive(false);
  if (CollectUI) CollectUI->SetActive(true);
}

void SetupTeamPanel::LoadPartBottomUI() {
  // Hiding a card is what marks it as free. The loop below takes hidden cards in order, and those
  // left over when there are fewer heroes than before stay hidden.
  for (auto& card : poolChampUI)
    if (card) card->gameObject().SetActive(false);
  if (!PlayerData::storageData) return;
  engine::Ref<SetupTeamPanel> self(this);
  for (const PlayerCharacter& hero : PlayerData::storageData->ownedCharacters) {
    HeroSelectUI* card = nullptr;
    for (auto& ref : poolChampUI) {
      if (ref && !ref->gameObject().activeSelf()) {
        card = ref.get();
        card->gameObject().SetActive(true);
        break;
      }
    }
    if (card == nullptr && ChampPrefab && containList) {
      card = engine::Instantiate(ChampPrefab.get(), containList.get());
      if (card == nullptr) continue;
      card->gameObject().SetActive(true);
      if (auto* drag = card->GetComponent<HeroDragHandler>()) {
        drag->canvas = canvas;
        // List cards are tapped and not dragged; only the copies on the board keep their drag
        // handler enabled.
        drag->SetEnabled(false);
      }
      poolChampUI.emplace_back(card);
    }
    if (card == nullptr) continue;
    card->squardUI = squardUI;
    card->isForBottom = true;
    // Setup comes after activation, because an inactive card would get no model.
    card->Setup(hero);
    if (engine::Button* button = card->selectBt.get()) {
      // A reused card still has the listener of the hero it showed before, and one tap would then
      // act on both.
      button->onClick().RemoveAllListeners();
      engine::Ref<HeroSelectUI> cardRef(card);
      // The listener keeps its own copy, since the owned list may change before the tap.
      const PlayerCharacter tapped = hero;
      button->onClick().AddListener([self, cardRef, tapped] {
        if (auto* p = self.get()) p->SelectOrNotSelect(tapped, cardRef.get());
      });
    }
  }
}

void SetupTeamPanel::SelectOrNotSelect(const PlayerCharacter& hero, HeroSelectUI* card) {
  if (_currentTab == TabSetupTeam::Collection) {
    ClearAllUIHeroSelected();
    HomeSquadSeam::HeroSellected(hero);
    _currentHeroCollectionTab = card;
    if (card != nullptr) card->SetupHeroSelected(true);
    return;
  }
  SquardUI* squad = squardUI.get();
  if (squad == nullptr) return;
  // The slots decide what a tap does, so a second tap on the same hero takes it off the board.
  if (HeroSlotExt::IsInSlot(hero.characterName)) {
    squad->OnHeroDeselectClick(hero, card);
  } else {
    squad->OnHeroSelectClick(hero, card);
  }
}

void SetupTeamPanel::RefreshBottomUI(const PlayerCharacter& hero) {
  // The state is read once from the slots, so callers must change the slots before calling this.
  const bool inSlot = HeroSlotExt::IsInSlot(hero.characterName);
  for (auto& card : poolChampUI) {
    if (card && card->gameObject().activeSelf() && card->playerCharacter &&
        card->playerCharacter->characterName == hero.characterName)
      card->SetupHeroSelected(inSlot);
  }
}

void SetupTeamPanel::RefressAllBottomUIForSquard() {
  for (auto& card : poolChampUI)
    if (card && card->gameObject().activeSelf()) card->RefressAllBottomUIForSquard();
}

void SetupTeamPanel::ClearAllUIHeroSelected() {
  for (auto& card : poolChampUI)
    if (card && card->gameObject().activeSelf()) card->SetupHeroSelected(false);
}

}  // namespace OrvaneTeam
