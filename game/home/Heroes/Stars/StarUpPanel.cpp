/*
 * Lets the player pick materials for a star-up and hands them to the detail screen's star-up tab.
 * Setup lists the candidates; a tap on one runs Pick, which adds a tile to the chosen row, and a
 * tap there runs Unpick. The list of picks is the real state, and tiles and count text follow it.
 * Nothing is sent from here: confirming passes the picks to the tab, which makes the request.
 */
#include "home/Heroes/Stars/StarUpPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "home/Heroes/HeroDetailPanel.h"
#include "home/Heroes/Stars/CharMaterialFrame.h"
#include "home/Heroes/Stars/HeroDetailTabStarUp.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

// Gives an empty list without a recipe or stored player data. The hero being raised is left out by
// id, so it cannot be offered as its own material.
std::vector<PlayerCharacter> StarUpPanel::Candidates(const PlayerCharacter& hero, const StarUp* recipe) {
  std::vector<PlayerCharacter> list;
  if (recipe == nullptr || !PlayerData::storageData) return list;
  const auto& owned = PlayerData::storageData->ownedCharacters;
  if (recipe->starUpCopyMaterial.amount > 0)
    for (const PlayerCharacter& record : owned)
      if (record.id != hero.id && record.star == hero.star) list.push_back(record);
  // Random materials are matched on the star level the recipe names, which need not be the hero's
  // own star.
  if (recipe->starUpRandomMaterial.amount > 0)
    for (const PlayerCharacter& record : owned)
      if (record.id != hero.id && record.type != ShardType::Character &&
          record.star == recipe->starUpRandomMaterial.starLevel)
        list.push_back(record);
  return list;
}

int StarUpPanel::PickLimit(const PlayerCharacter& record) {
  // A Character record can be spent once, while other types are stacks: a shardCount of 3 allows
  // three picks. A negative count is treated as 0, which makes Pick refuse the record.
  return record.type == ShardType::Character ? 1 : std::max(0, record.shardCount);
}

std::vector<CharMaterialFrame*> StarUpPanel::Tiles(const engine::Transform* container) const {
  std::vector<CharMaterialFrame*> tiles;
  if (container == nullptr) return tiles;
  for (engine::Transform* child : container->children()) {
    // Skips tiles that are already being removed but are still listed under the container.
    if (child->gameObject().IsDestroyRequested()) continue;
    if (auto* tile = child->gameObject().GetComponent<CharMaterialFrame>()) tiles.push_back(tile);
  }
  return tiles;
}

const StarUp* StarUpPanel::Recipe() const {
  return starUpData ? starUpData->GetFormularFromLevel(playerCharacter.star) : nullptr;
}

void StarUpPanel::Start() {
  Panel::Start();
  engine::Ref<StarUpPanel> self(this);
  if (btnConfirm)
    btnConfirm->onClick().AddListener([self] {
      if (StarUpPanel* panel = self.get()) panel->OnConFirm();
    });
  if (btnQuickSelect)
    btnQuickSelect->onClick().AddListener([self] {
      if (StarUpPanel* panel = self.get()) panel->OnQuickSelect();
    });
}

void StarUpPanel::OnEnable() {
  // Every opening starts without picks, so a selection left unconfirmed earlier is not carried
  // over.
  chosenCharMat.clear();
  Clear();
}

void StarUpPanel::Clear() {
  for (engine::Transform* container : {materialContainer.get(), chosenMaterialContainer.get()})
    if (container != nullptr)
      for (engine::Transform* child : container->children()) engine::Object::Destroy(&child->gameObject());
}

void StarUpPanel::UpdateText() {
  const StarUp* recipe = Recipe();
  if (txtMaterialAmount)
    txtMaterialAmount->SetText(HeroDetailTabStarUp::CountLabel(static_cast<int>(chosenCharMat.size()),
                                                                recipe ? recipe->starUpRandomMaterial.amount : 0));
}

void StarUpPanel::Setup(const PlayerCharacter& hero) {
  // Stored before UpdateText and Candidates, since Recipe reads the star from this copy.
  playerCharacter = hero;
  // Repeats the reset from OnEnable so that Setup also works on a panel that is already showing
  // another hero.
  chosenCharMat.clear();
  Clear();
  UpdateText();
  if (!charMaterialPrefab || !materialContainer) return;
  engine::Ref<StarUpPanel> self(this);
  for (const PlayerCharacter& record : Candidates(hero, Recipe())) {
    CharMaterialFrame* tile = engine::Instantiate(charMaterialPrefab.get(), materialContainer.get());
    if (tile == nullptr) continue;
    tile->gameObject().SetActive(true);
    tile->Setup(record, false, -1);
    // The listener keeps Refs to both the panel and the tile, and does nothing unless both still
    // exist when the tap comes.
    engine::Ref<CharMaterialFrame> ref(tile);
    if (tile->button)
      tile->button->onClick().AddListener([self, ref] {
        if (StarUpPanel* panel = self.get(); panel != nullptr && ref.get() != nullptr) panel->Pick(*ref.get());
      });
  }
}

bool StarUpPanel::Pick(CharMaterialFrame& tile) {
  const PlayerCharacter& record = tile.hero;
  // Counts by record id, not by tile, so tiles showing the same record share one limit.
  const auto times = std::count_if(chosenCharMat.begin(), chosenCharMat.end(),
                                   [&](const PlayerCharacter& pick) { return pick.id == record.id; });
  if (times >= PickLimit(record)) return false;
  // No more picks than the recipe takes: the server refuses any other number.
  const StarUp* recipe = Recipe();
  // With an amount of 2 the third pick is refused. Both refusals come before the tile is darkened,
  // so a refused tap changes nothing.
  if (recipe == nullptr || static_cast<int>(chosenCharMat.size()) >= recipe->starUpRandomMaterial.amount) return false;
  tile.Darken();
  chosenCharMat.push_back(record);
  UpdateText();
  // The pick is already recorded, so the result is true from here on even if no chosen tile can be
  // made.
  if (!charMaterialPrefab || !chosenMaterialContainer) return true;
  CharMaterialFrame* chosen = engine::Instantiate(charMaterialPrefab.get(), chosenMaterialContainer.get());
  if (chosen == nullptr) return true;
  chosen->gameObject().SetActive(true);
  chosen->Setup(record, false, -1);
  engine::Ref<StarUpPanel> self(this);
  engine::Ref<CharMaterialFrame> ref(chosen);
  if (chosen->button)
    chosen->button->onClick().AddListener([self, ref] {
      if (StarUpPanel* panel = self.get(); panel != nullptr && ref.get() != nullptr) panel->Unpick(*ref.get());
    });
  return true;
}

void StarUpPanel::Unpick(CharMaterialFrame& chosenTile) {
  const std::string id = chosenTile.hero.id;
  auto it = std::find_if(chosenCharMat.begin(), chosenCharMat.end(), [&](const PlayerCharacter& pick) { return pick.id == id; });
  // Removes a single entry. A stack picked twice keeps its other pick and its other chosen tile.
  if (it != chosenCharMat.end()) chosenCharMat.erase(it);
  UpdateText();
  const bool stillPicked = std::any_of(chosenCharMat.begin(), chosenCharMat.end(),
                                       [&](const PlayerCharacter& pick) { return pick.id == id; });
  // The candidate tile brightens only after its last pick is gone: with two picks of one record,
  // the first removal leaves it dark.
  if (!stillPicked)
    for (CharMaterialFrame* tile : Tiles(materialContainer.get()))
      if (tile->hero.id == id) tile->Brighten();
  // The chosen tile stands for exactly one pick, so it goes whether or not others of the same
  // record remain.
  engine::Object::Destroy(&chosenTile.gameObject());
}

void StarUpPanel::OnConFirm() {
  HUDSystem* hud = HUDSystem::Existing();
  HeroDetailPanel* detail = hud ? hud->GetActivePanel<HeroDetailPanel>() : nullptr;
  // Handed over before the panel is hidden; the tab keeps its own copy, so clearing the picks here
  // at the next opening does not affect it.
  if (detail != nullptr && detail->heroDetailTabStarUp) detail->heroDetailTabStarUp->UpdateRandomMatCount(chosenCharMat);
  if (hud != nullptr) hud->Hide<StarUpPanel>();
}

}  // namespace OrvaneTeam
