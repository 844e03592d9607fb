/*
 * Edits the squad on a board of places and saves it to the server. An edit changes two things
 * together, the hero slots in the player's data and the cards on the places, while a drag moves
 * cards only. _editStart keeps the slots from before the edit, both to undo it and to see whether
 * the squad changed. Saving first posts the squad if its heroes differ, then the places, and ends
 * in SaveAccepted or SaveRefused. While _saving is set, the buttons and hero taps do nothing, so
 * the board cannot change under a running request.
 */
#include "home/Squad/SquardUI.h"

#include <algorithm>

#include "backend/DB/DBHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "home/Heroes/HeroSlotRequests.h"
#include "home/Squad/HeroDragHandler.h"
#include "home/Squad/HeroSelectUI.h"
#include "home/Squad/HomeSquadSeam.h"
#include "home/Squad/SetupTeamPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// Hides the squad screen through the manager, so it leaves its stack.
void HidePanel(SetupTeamPanel* panel) {
  if (panel == nullptr) return;
  HUDSystem* hud = HUDSystem::Existing();
  if (hud != nullptr && hud->GetActivePanel<SetupTeamPanel>() == panel) {
    hud->Hide<SetupTeamPanel>();
  } else {
    panel->Hide(std::any{});
  }
}

}  // namespace

void SquardUI::Awake() {
  engine::Ref<SquardUI> self(this);
  auto bind = [&](engine::Button* button, auto handler) {
    if (button == nullptr) return;
    // The handler runs only if this object still exists when the button is clicked.
    button->onClick().AddListener([self, handler] {
      if (SquardUI* s = self.get()) handler(*s);
    });
  };
  bind(QuickBtn.get(), [](SquardUI& s) { s.OnQuickBtnClick(); });
  bind(ClearAllBtn.get(), [](SquardUI& s) { s.OnClearAllBtnBtn(); });
  bind(SaveBtn.get(), [](SquardUI& s) { s.OnSaveBtn(true); });
  bind(CancelBtn.get(), [](SquardUI& s) { s.OnCancelBtn(); });
}

void SquardUI::OnEnable() { LoadTeamFormSave(); }

// Gives null for an index out of range, a missing or empty place, and a first child that is no
// hero tile, so callers can loop over the indices without checks.
HeroSelectUI* SquardUI::CardAt(int place) const {
  if (place < 0 || place >= static_cast<int>(placeTeam.size()) || !placeTeam[place]) return nullptr;
  engine::Transform* at = placeTeam[place].get();
  if (at->childCount() == 0) return nullptr;
  return at->GetChild(0)->gameObject().GetComponent<HeroSelectUI>();
}

int SquardUI::OccupiedCount() const {
  int count = 0;
  for (const auto& place : placeTeam)
    if (place && place->childCount() > 0) ++count;
  return count;
}

// Takes the first free slot in the container's order, which is unrelated to the board place. With
// no free slot nothing is stored.
void SquardUI::PutIntoFirstEmptySlot(const PlayerCharacter& hero) {
  if (!PlayerData::storageData) return;
  for (const auto& [key, slot] : PlayerData::storageData->listPlayerHeroSlots) {
    if (!slot.HasHero()) {
      HeroSlotExt::SetHeroToSlot(hero, key);
      return;
    }
  }
}

// Reuses a hidden card from heroPool before creating one. Null means there is no panel or card
// template to copy, and the place then stays empty.
HeroSelectUI* SquardUI::TakePlaceCard(engine::Transform& place) {
  HeroSelectUI* card = nullptr;
  for (auto& ref : heroPool) {
    if (ref && !ref->gameObject().activeSelf()) {
      card = ref.get();
      // The card joins its new place before it is activated, so that Setup later judges its
      // visibility by that place.
      card->transform().SetParent(&place, false);
      card->gameObject().SetActive(true);
      break;
    }
  }
  if (card == nullptr) {
    SetupTeamPanel* panel = setupTeamPanel.get();
    if (panel == nullptr || !panel->ChampPrefab) return nullptr;
    card = engine::Instantiate(panel->ChampPrefab.get(), &place);
    if (card == nullptr) return nullptr;
    card->gameObject().SetActive(true);
    if (auto* drag = card->GetComponent<HeroDragHandler>()) drag->canvas = panel->canvas;
    heroPool.emplace_back(card);
  }
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&card->transform())) {
    // A reused card may still have the position of an earlier drag; zero offsets fit it to its
    // anchors again.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  }
  card->squardUI = this;
  card->isForBottom = false;
  return card;
}

void SquardUI::Place(const PlayerCharacter& hero, engine::Transform& place) {
  if (HeroSelectUI* card = TakePlaceCard(place)) {
    card->Setup(hero);
    // Setup turns the mark on for a hero that holds a slot, so the mark can only be taken off
    // after it.
    card->SetupWhenTop();
  }
}

void SquardUI::OnHeroSelectClick(const PlayerCharacter& hero, HeroSelectUI* card) {
  // A full board is checked by counting occupied places, whatever they hold.
  if (_saving || OccupiedCount() > kMaxHeroes - 1) return;
  std::vector<engine::Transform*> empty;
  for (const auto& place : placeTeam)
    if (place && place->childCount() == 0) empty.push_back(place.get());
  if (empty.empty()) return;
  // The place is picked at random among the empty ones, with the list's size as the upper bound of
  // the index.
  engine::Transform* chosen = empty[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(empty.size())))];
  // The old slots must be taken before the next line changes them, or there would be nothing to
  // return to.
  _editStart.Take();
  PutIntoFirstEmptySlot(hero);
  if (card != nullptr) card->SetupHeroSelected(true);
  Place(hero, *chosen);
}

void SquardUI::OnHeroDeselectClick(const PlayerCharacter& hero, HeroSelectUI* card) {
  if (_saving) return;
  for (int i = 0; i < static_cast<int>(placeTeam.size()); ++i) {
    HeroSelectUI* placed = CardAt(i);
    // The board is searched by hero id. If no card matches, neither the slots nor the marks
    // change.
    if (placed == nullptr || !placed->playerCharacter || placed->playerCharacter->id != hero.id) continue;
    _editStart.Take();
    HeroSlotExt::ClearHeroSlot(hero.characterName);
    if (card != nullptr) card->SetupHeroSelected(false);
    // Hidden and moved under this object, the card is free for TakePlaceCard, and its place counts
    // as empty at once.
    placed->gameObject().SetActive(false);
    placed->transform().SetParent(&transform(), false);
    if (SetupTeamPanel* panel = setupTeamPanel.get()) panel->RefreshBottomUI(hero);
    return;
  }
}

void SquardUI::OnQuickBtnClick() {
  if (_saving || !PlayerData::storageData) return;
  std::vector<engine::Transform*> empty;
  for (const auto& place : placeTeam)
    if (place && place->childCount() == 0) empty.push_back(place.get());
  if (empty.empty()) return;
  std::vector<PlayerCharacter> candidates;
  for (const PlayerCharacter& hero : PlayerData::storageData->ownedCharacters)
    if (hero.type == ShardType::Character && !HeroSlotExt::IsInSlot(hero.characterName)) candidates.push_back(hero);
  // The tightest of three limits wins: with room for 3 more heroes, 4 empty places and 2
  // candidates, 2 are placed. Candidates are owned characters without a slot, in the order they
  // are owned.
  const int n = std::min({kMaxHeroes - OccupiedCount(), static_cast<int>(empty.size()), static_cast<int>(candidates.size())});
  if (n <= 0) return;
  _editStart.Take();
  for (int i = 0; i < n; ++i) {
    const PlayerCharacter& hero = candidates[static_cast<std::size_t>(i)];
    Place(hero, *empty[static_cast<std::size_t>(i)]);
    // The slot is filled before RefreshBottomUI, which reads the slots to set the mark in the
    // list.
    PutIntoFirstEmptySlot(hero);
    if (SetupTeamPanel* panel = setupTeamPanel.get()) panel->RefreshBottomUI(hero);
  }
}

// Empties the places but leaves the hero slots alone; callers that mean to remove the heroes clear
// the slots themselves.
void SquardUI::ClearBoard() {
  for (const auto& place : placeTeam) {
    if (!place || place->childCount() == 0) continue;
    engine::Transform* card = place->GetChild(0);
    card->gameObject().SetActive(false);
    card->SetParent(&transform(), false);
  }
}

void SquardUI::OnClearAllBtnBtn() {
  if (_saving || !PlayerData::storageData) return;
  _editStart.Take();
  for (auto& [key, slot] : PlayerData::storageData->listPlayerHeroSlots)
    if (slot.HasHero()) HeroSlotExt::ClearHeroSlot(slot);
  if (SetupTeamPanel* panel = setupTeamPanel.get()) {
    HUDSystem* hud = HUDSystem::Existing();
    // The list is rebuilt only while the panel is the active one. The slots are already empty
    // here, so its cards come out unmarked.
    if (hud != nullptr && hud->GetActivePanel<SetupTeamPanel>() == panel) panel->LoadPartBottomUI();
  }
  ClearBoard();
}

// Brings the board in line with the slots, skipping those with no hero, an unknown hero or no
// valid place. A card whose hero still holds a slot is left where it is, so a caller that wants
// cards back at their stored places must clear the board first.
void SquardUI::LoadTeamFormSave() {
  if (!PlayerData::storageData) return;
  for (const auto& [key, slot] : PlayerData::storageData->listPlayerHeroSlots) {
    ObjectData entry;
    if (!slot.HasHero() || !HeroSlotExt::TryGetCharacterData(slot.characterName, entry)) continue;
    if (slot.placeInMap < 0 || slot.placeInMap >= static_cast<int>(placeTeam.size()) || !placeTeam[slot.placeInMap])
      continue;
    engine::Transform& place = *placeTeam[slot.placeInMap];
    if (place.childCount() > 0) {
      HeroSelectUI* card = CardAt(slot.placeInMap);
      if (card == nullptr) continue;
      if (card->playerCharacter && HeroSlotExt::IsInSlot(card->playerCharacter->id)) continue;
      // The children are copied into a list because moving one to another parent changes the
      // place's own children.
      std::vector<engine::Transform*> children = place.children();
      for (engine::Transform* child : children) {
        // Pool cards go back to the pool; anything else the place held is destroyed.
        if (child->gameObject().GetComponent<HeroSelectUI>() != nullptr) {
          child->gameObject().SetActive(false);
          child->SetParent(&transform(), false);
        } else {
          engine::Object::Destroy(&child->gameObject());
        }
      }
    }
    PlayerCharacter* hero = nullptr;
    // A slot whose hero is not owned gets no card.
    if (!slot.userCharacterId || !HeroSlotExt::GetPlayerCharacter(*slot.userCharacterId, hero)) continue;
    // GetPlayerCharacter gives a pointer to the hero; the copy stays valid through the calls
    // below, whatever happens to the record.
    const PlayerCharacter shown = *hero;
    Place(shown, place);
    if (SetupTeamPanel* panel = setupTeamPanel.get()) panel->RefreshBottomUI(shown);
  }
}

// Lists each place with the key of the slot assigned to it, or -1 if there is none. With only slot
// 2 at place 0, the places 0 and 1 give {2, 0} and {-1, 1}. Without player data each place gets
// -1.
std::vector<PlaceInMapPair> SquardUI::PlacesBody(const std::array<int, kPlaceCount>& places) {
  std::vector<PlaceInMapPair> body;
  for (const int place : places) {
    bool any = false;
    if (PlayerData::storageData) {
      for (const auto& [key, slot] : PlayerData::storageData->listPlayerHeroSlots) {
        if (!slot.HasHero() || slot.placeInMap != place) continue;
        body.push_back({static_cast<int32_t>(key), place});
        any = true;
      }
    }
    if (!any) body.push_back({-1, place});
  }
  return body;
}

// Copies the board's layout into the slots, which is how a drag reaches the data. A hero without a
// slot is skipped.
void SquardUI::WriteBoardPlaces() {
  for (int i = 0; i < static_cast<int>(placeTeam.size()); ++i) {
    HeroSelectUI* card = CardAt(i);
    PlayerHeroSlotData* slot = nullptr;
    if (card != nullptr && card->playerCharacter && HeroSlotExt::GetHeroSlotData(card->playerCharacter->id, slot))
      slot->placeInMap = i;
  }
}

// Compares who is in each slot, not where they stand, so a mere rearrangement gives false. A slot
// missing from the held state counts as empty there, and with no held state there is nothing to
// compare.
bool SquardUI::SquadDiffersFromServer() const {
  if (!PlayerData::storageData) return false;
  const auto* server = _editStart.Slots();
  if (server == nullptr) return false;
  for (const auto& [key, slot] : PlayerData::storageData->listPlayerHeroSlots) {
    const PlayerHeroSlotData* held = server->TryGet(key);
    const std::optional<std::string> before = held != nullptr ? held->userCharacterId : std::nullopt;
    if (before != slot.userCharacterId) return true;
  }
  return false;
}

void SquardUI::OnSaveBtn(bool closePanel) {
  if (_saving) return;
  // The map shows the new team before the server has answered; SaveRefused draws it again if the
  // save fails.
  ShowTeamInMap();
  WriteBoardPlaces();
  _saving = true;
  // With the same heroes in the same slots, only the places need sending.
  if (!SquadDiffersFromServer()) {
    SendPlaces(closePanel);
    return;
  }
  // The board put heroes into slots the server holds otherwise: it is told first, as the roster tells it.
  engine::Ref<SquardUI> self(this);
  const bool sent = HeroSlotRequests::PostSquad(
      HeroSlotRequests::SquadPairs(),
      [self, closePanel](const std::vector<HeroSlotWrapper>& slots) {
        SquardUI* squad = self.get();
        if (squad == nullptr) return;
        if (!HeroSlotRequests::ApplySlots(slots)) {
          squad->SaveRefused();
          return;
        }
        // The server's answer holds its own places; the board's go on top before they are sent.
        squad->WriteBoardPlaces();
        squad->SendPlaces(closePanel);
      },
      [self](bool, const std::string&) {
        if (SquardUI* squad = self.get()) squad->SaveRefused();
      });
  // When no request goes out, no answer will come to clear _saving, so the failure is handled
  // here.
  if (!sent) SaveRefused();
}

void SquardUI::SendPlaces(bool closePanel) {
  // The body is built from the slots, so WriteBoardPlaces must have run before.
  const auto body = PlacesBody(placeInMaps);
  std::string text;
  std::string error;
  if (!engine::json::TrySerialize(body, text, error)) {
    engine::Debug::LogError("Places body not written: " + error);
    SaveRefused();
    return;
  }
  engine::Debug::Log("Set place in map: " + text);
  engine::Ref<SquardUI> self(this);
  const bool sent = HeroSlotRequests::PostSlots(
      DBHandler::API_SET_PLACE_IN_MAP, text,
      [self, closePanel](const std::vector<HeroSlotWrapper>& slots) {
        if (SquardUI* squad = self.get()) squad->SaveAccepted(slots, closePanel);
      },
      [self](bool, const std::string&) {
        if (SquardUI* squad = self.get()) squad->SaveRefused();
      });
  if (!sent) SaveRefused();
}

// The answer's slots replace the local ones. If they cannot be applied, the save is treated as
// refused.
void SquardUI::SaveAccepted(const std::vector<HeroSlotWrapper>& slots, bool closePanel) {
  _saving = false;
  if (!HeroSlotRequests::ApplySlots(slots)) {
    SaveRefused();
    return;
  }
  // The held state is dropped before the panel closes, because Hide calls LeaveUnsaved, which
  // would otherwise undo the squad just saved.
  _editStart.Forget();
  HUDSystem* hud = HUDSystem::Existing();
  if (closePanel) HidePanel(setupTeamPanel.get());
  if (hud != nullptr)
    if (auto* home = hud->GetActivePanel<AdventurePanel>()) home->UpdateCharacterInTeam();
  HomeSquadSeam::InstantiateTeam();
}

// What the server did not accept is undone: the slots as it holds them, and the board and map with them.
void SquardUI::SaveRefused() {
  _saving = false;
  _editStart.Restore();
  // The order matters: the slots are restored first, then the board is emptied so that moved cards
  // do not stay where they were dragged, then it is refilled from the slots, and last the map is
  // drawn from the cards.
  ClearBoard();
  LoadTeamFormSave();
  if (SetupTeamPanel* panel = setupTeamPanel.get()) panel->RefressAllBottomUIForSquard();
  ShowTeamInMap();
}

void SquardUI::LeaveUnsaved() {
  if (_saving) return;
  // Without a held state the slots were not edited, and the board and map stay as they are.
  // Otherwise the map is rebuilt from the restored slots, and the board is filled again in the
  // next OnEnable.
  if (_editStart.Held()) {
    _editStart.Restore();
    ClearBoard();
    HomeSquadSeam::InstantiateTeam();
  }
}

void SquardUI::OnCancelBtn() {
  if (_saving) return;
  for (int i = 0; i < static_cast<int>(placeTeam.size()); ++i) {
    if (HeroSelectUI* card = CardAt(i)) {
      // The card leaves the pool before it is destroyed, so the pool keeps no dead entry.
      std::erase_if(heroPool, [card](const auto& ref) { return ref.get() == card; });
      engine::Object::Destroy(&card->gameObject());
    }
  }
  // Closing the panel also restores the slots, since its Hide calls LeaveUnsaved.
  HidePanel(setupTeamPanel.get());
}

// Builds the figures from the cards on the board and not from the stored places, so a layout that
// is not yet saved can be shown.
void SquardUI::ShowTeamInMap() {
  std::vector<HomeMapFigure> figures;
  for (int i = 0; i < static_cast<int>(placeTeam.size()); ++i) {
    HeroSelectUI* card = CardAt(i);
    if (card == nullptr || !card->playerCharacter) continue;
    HomeMapFigure figure;
    // A hero the catalogue does not know gets no figure.
    if (!HeroSlotExt::TryGetCharacterData(card->playerCharacter->characterName, figure.hero)) continue;
    figure.place = i;
    PlayerHeroSlotData* slot = nullptr;
    // A hero without a slot keeps the default record in its figure.
    if (HeroSlotExt::GetHeroSlotData(card->playerCharacter->id, slot)) figure.slot = *slot;
    figures.push_back(std::move(figure));
  }
  HomeSquadSeam::ShowTeam(figures);
}

}  // namespace OrvaneTeam
