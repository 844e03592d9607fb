/*
 * Fills one hero tile from the player's record and the catalogue, and loads its live model over
 * several frames. Setup sets the pictures and the selected mark at once and leaves the model to
 * LoadModel. The mark reflects the hero slots, so whoever changes those has to refresh the tile.
 * List tiles and board tiles share this code; the board calls SetupWhenTop after Setup to take the
 * mark off again.
 */
#include "home/Squad/HeroSelectUI.h"

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Pool/ParticleSystem.h"
#include "home/HeroSlot/HeroSlotExt.h"

namespace OrvaneTeam {
namespace {

// The layer is set on each object separately, so the whole tree below the model is walked.
void SetLayerRecursively(engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (engine::Transform* child : go.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

}  // namespace

void HeroSelectUI::Setup(const PlayerCharacter& hero) {
  playerCharacter = hero;
  SetupHeroSelected(HeroSlotExt::IsInSlot(hero.characterName));
  ObjectData entry;
  if (HeroSlotExt::TryGetCharacterData(hero.characterName, entry)) {
    if (classChamp) classChamp->SetSprite(entry.cardSkillClassInfo.classIcon);
    if (imageBg) imageBg->SetSprite(entry.characterIcon.iconType);
    if (starCountTxt) starCountTxt->SetText(std::to_string(entry.characterIcon.starRating));
    // The model is loaded only for a tile that is active in the hierarchy, so callers must attach
    // and activate the tile before Setup.
    if (gameObject().activeInHierarchy()) StartRoutine(LoadModel(entry.Prefab, hero));
  }
  if (auto* image = GetComponent<engine::Image>()) image->SetNativeSize();
}

// The arguments are taken by value because the routine goes on after its caller has returned, when
// references could already be stale.
engine::Routine HeroSelectUI::LoadModel(std::string prefab, PlayerCharacter hero) {
  engine::Ref<engine::Transform> holder = model3DHolder;
  if (holder && holder->childCount() > 0) engine::Object::Destroy(&holder->GetChild(0)->gameObject());
  // The old model gets a frame to go before the new one is added, and the holder is tested
  // afterwards because it may have vanished meanwhile.
  co_await engine::NextFrame{};
  const engine::GameObject* templ = engine::Templates::Get(prefab);
  if (!holder || templ == nullptr) co_return;
  engine::GameObject* model = engine::Instantiate(templ, holder.get());
  if (model == nullptr) co_return;
  engine::Ref<engine::GameObject> made(model);
  model->transform().SetLocalPosition({0, 0, 0});
  model->transform().SetLocalRotation(engine::Quaternion::identity());
  if (auto* actor = model->GetComponent<ActorController>()) {
    actor->SetPlayerCharacter(hero);
    actor->characterName = hero.characterName;
  }
  SetLayerRecursively(*model, engine::LayerMask::NameToLayer("UI"));
  co_await engine::NextFrame{};
  // The model can be destroyed during the wait, for example by a newer load, so it is reached
  // through the reference again.
  if (made) RunInHome(*made);
}

void HeroSelectUI::RunInHome(engine::GameObject& model) {
  auto* actor = model.GetComponent<ActorController>();
  if (actor == nullptr) return;
  if (ActorAnimator* animator = actor->Animator.get()) animator->SetBool(kRunInHome, true);
  if (ParticleSystem* particles = actor->moveParticles.get()) particles->Play();
}

void HeroSelectUI::OnEnable() {
  // A tile shown again with its model already loaded does not pass through LoadModel, so the run
  // animation and particles are started here.
  if (model3DHolder && model3DHolder->childCount() > 0) RunInHome(model3DHolder->GetChild(0)->gameObject());
}

void HeroSelectUI::SetupWhenTop() {
  if (selected) selected->SetActive(false);
  if (notifObject) notifObject->SetActive(false);
}

void HeroSelectUI::SetupHeroSelected(bool on) {
  if (selected) selected->SetActive(on);
}

void HeroSelectUI::RefressAllBottomUIForSquard() {
  if (playerCharacter) SetupHeroSelected(HeroSlotExt::IsInSlot(playerCharacter->characterName));
}

}  // namespace OrvaneTeam
