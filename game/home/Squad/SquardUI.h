#pragma once
#include <array>
#include <vector>

#include "backend/Records/HeroSlotRecords.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "foundation/Data/PlayerRecords.h"
#include "home/Heroes/FormationSnapshot.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class HeroSelectUI;
class SetupTeamPanel;

// The squad editor: a board of six places holding at most four hero cards, filled by tap, quick fill or drag,
// and saved to the server. Edits the server did not accept are undone.
class SquardUI : public engine::Behaviour {
 public:
  static constexpr int kPlaceCount = 6;
  static constexpr int kMaxHeroes = 4;

  engine::Ref<SetupTeamPanel> setupTeamPanel;
  engine::Ref<engine::Button> QuickBtn, ClearAllBtn, SaveBtn, CancelBtn;
  std::vector<engine::Ref<engine::Transform>> placeTeam;
  std::array<engine::Vector3, kPlaceCount> spawnInMap{};
  std::vector<engine::Ref<HeroSelectUI>> heroPool;
  std::array<int, kPlaceCount> placeInMaps{0, 1, 2, 3, 4, 5};

  void OnHeroSelectClick(const PlayerCharacter& hero, HeroSelectUI* card);
  void OnHeroDeselectClick(const PlayerCharacter& hero, HeroSelectUI* card);
  void OnQuickBtnClick();
  void OnClearAllBtnBtn();
  void OnSaveBtn(bool closePanel);
  void OnCancelBtn();
  void LoadTeamFormSave();
  void ShowTeamInMap();

  // The board card in a place, or none when it is empty.
  HeroSelectUI* CardAt(int place) const;
  int OccupiedCount() const;
  bool SaveInFlight() const { return _saving; }
  // Starts keeping the slots as the server holds them (when the screen opens); see FormationSnapshot.
  void BeginEdit() { _editStart.Take(); }
  // Leaving the screen unsaved: the slots go back to what the server holds and the board follows.
  void LeaveUnsaved();

  // The set-place-in-map body of the slot table as it stands: per place in order, one pair per hero-holding
  // slot on it (table order), or one pair with slot -1.
  static std::vector<PlaceInMapPair> PlacesBody(const std::array<int, kPlaceCount>& places);

  void Awake() override;
  void OnEnable() override;

 private:
  HeroSelectUI* TakePlaceCard(engine::Transform& place);
  void Place(const PlayerCharacter& hero, engine::Transform& place);
  static void PutIntoFirstEmptySlot(const PlayerCharacter& hero);
  void WriteBoardPlaces();
  void ClearBoard();
  void SendPlaces(bool closePanel);
  void SaveRefused();
  void SaveAccepted(const std::vector<HeroSlotWrapper>& slots, bool closePanel);
  bool SquadDiffersFromServer() const;

  FormationSnapshot _editStart;
  bool _saving = false;
};

}  // namespace OrvaneTeam
