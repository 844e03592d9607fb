/*
 * Previews what a hero gives back for losing a star, then sends that request. Setup has to run
 * before a tap, as it stores the hero whose id is sent and enables the button only when a recipe
 * exists. An accepted answer is applied through StarAnswer, and the panel closes only if that
 * succeeds.
 */
#include "home/Heroes/Stars/StarDownPanel.h"

#include "backend/DB/DBHandler.h"
#include "backend/Records/ServerRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/Heroes/Stars/CharMaterialFrame.h"
#include "home/Heroes/Stars/StarAnswer.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

void StarDownPanel::Start() {
  Panel::Start();
  // The base class has already been started at this point, so a panel without the button still
  // gets its common setup.
  if (!btnStarDown) return;
  engine::Ref<StarDownPanel> self(this);
  btnStarDown->onClick().AddListener([self] {
    if (StarDownPanel* panel = self.get()) panel->OnStarDown();
  });
}

std::vector<CharMaterialFrame*> StarDownPanel::Tiles() const {
  std::vector<CharMaterialFrame*> tiles;
  if (!matPrefabsContainer) return tiles;
  for (engine::Transform* child : matPrefabsContainer->children()) {
    // A tile marked for destruction can still be among the children; without this test, tiles from
    // an earlier Setup could be returned next to the new ones.
    if (child->gameObject().IsDestroyRequested()) continue;
    if (auto* tile = child->gameObject().GetComponent<CharMaterialFrame>()) tiles.push_back(tile);
  }
  return tiles;
}

void StarDownPanel::Setup(const PlayerCharacter& hero) {
  playerCharacter = hero;
  currentStar = hero.star;
  // Clears the previous hero's tiles first, also when the new hero turns out to have no recipe.
  if (matPrefabsContainer)
    for (engine::Transform* child : matPrefabsContainer->children()) engine::Object::Destroy(&child->gameObject());
  const ObjectData* entry = characterData.GetCharacterByName(hero.characterName);
  if (imgTargetChar) {
    if (entry != nullptr) {
      imgTargetChar->SetSprite(std::string_view(entry->characterIcon.iconSmall));
    } else {
      imgTargetChar->SetSprite(std::nullopt);
    }
  }
  if (imgTargetCharFrame) {
    // The frame depends on the catalogue entry for its rarity, so a hero missing there loses both
    // icon and frame.
    const FrameData* frame = entry && charFrameData ? charFrameData->GetFrameByRarity(entry->rarity) : nullptr;
    if (frame != nullptr) {
      imgTargetCharFrame->SetSprite(std::string_view(frame->frame));
    } else {
      imgTargetCharFrame->SetSprite(std::nullopt);
    }
  }
  if (txtCurrentStarLv) txtCurrentStarLv->SetText(std::to_string(currentStar));
  if (imgStar) imgStar->gameObject().SetActive(currentStar > 0);
  // A star the table has no recipe for shows no materials and cannot be taken back.
  const StarDown* recipe = currentStar > 0 && starDownData ? starDownData->GetFormularFromLevel(currentStar) : nullptr;
  if (btnStarDown) btnStarDown->SetInteractable(recipe != nullptr);
  if (recipe == nullptr || !materialPrefab || !matPrefabsContainer) return;
  // The star is passed explicitly, so a tile shows the returned material's star and not the hero's
  // current one.
  auto add = [&](bool universal, int star) {
    CharMaterialFrame* tile = engine::Instantiate(materialPrefab.get(), matPrefabsContainer.get());
    if (tile == nullptr) return;
    tile->gameObject().SetActive(true);
    tile->Setup(hero, universal, star);
  };
  // One tile stands for one returned item: an amount of 2 at star level 1 makes two tiles marked
  // 1, and an amount of 0 makes none.
  for (int i = 0; i < recipe->starDownCopyMaterial.amount; ++i) add(false, recipe->starDownCopyMaterial.starLevel);
  for (int i = 0; i < recipe->starDownUniversalMaterial.amount; ++i) add(true, recipe->starDownUniversalMaterial.starLevel);
}

void StarDownPanel::OnStarDown() {
  // Ignores taps while a request is out; the flag is set only once a DBHandler is found, so the
  // early return below cannot leave it on.
  if (_sending) return;
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) return;
  _sending = true;
  engine::Ref<StarDownPanel> self(this);
  // Copied, because Setup may give the panel another hero before the answer comes.
  const std::string heroId = playerCharacter.id;
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_DOWNGRADE_STAR, heroId, ""), "{}",
      [self, heroId](const std::string& text) {
        if (StarDownPanel* panel = self.get()) panel->_sending = false;
        engine::Debug::Log("DOWN STAR API CALLBACK: " + text);
        StarCallBackData reply;
        std::string error;
        // All three tests are needed before reply.data is read: valid text, the success code and
        // data that is present.
        if (!engine::json::TryParse(text, reply, error) || reply.code != DBHandler::CODE_SUCCESS || !reply.data) {
          engine::Debug::LogError("Downgrade star fail: " + text);
          ShowMessagePanel::ShowRefusal(text);
          return;
        }
        // When the slots could not be written the panel stays open.
        if (!StarAnswer::Apply(*reply.data, heroId)) return;
        if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<StarDownPanel>();
      },
      [self](const std::string& text) {
        // Makes the button usable again after a failed request.
        if (StarDownPanel* panel = self.get()) panel->_sending = false;
        engine::Debug::LogError("Downgrade star fail: " + text);
        ShowMessagePanel::ShowRefusal(text);
      });
}

}  // namespace OrvaneTeam
