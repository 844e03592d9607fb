/*
 * Fills the hero view with the chosen hero's name, stars, class icon, stats and model.
 * HeroSellected finds the catalogue entry, updates the texts and icons, remembers the hero and
 * then replaces the model. The remembered hero makes a repeated selection do nothing, and a hero
 * without a catalogue entry leaves the view as it was.
 */
#include "home/Map/CollectionUI.h"

#include <string>

#include "combat/Stats/CharacterStatsManager.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Utils/GameUtils.h"

namespace OrvaneTeam {
namespace {

// The interface camera draws the figure's meshes.
void MoveMeshesToLayer(engine::GameObject& root, int layer) {
  // Only objects with a renderer change layer, but the walk goes on through the children of those
  // without one, so nested meshes are reached too.
  if (root.GetComponent<engine::Renderer>() != nullptr) root.SetLayer(layer);
  for (engine::Transform* child : root.transform().children()) MoveMeshesToLayer(child->gameObject(), layer);
}

}  // namespace

void CollectionUI::Awake() {
  if (!database) database = ObjectsDatabaseOs::ReadFromContent();
}

void CollectionUI::HeroSellected(const PlayerCharacter& character) {
  // The comparison is by hero name alone, so another record of the hero already shown does not
  // rebuild the view.
  if (_playerCharacter && _playerCharacter->characterName == character.characterName) return;
  // The squad screen fills the view just before it shows it, so it may not have woken yet.
  if (!database) database = ObjectsDatabaseOs::ReadFromContent();
  const ObjectData* entry = database ? database->GetCharacterByName(character.characterName) : nullptr;
  if (entry == nullptr) {
    engine::Debug::LogWarning("CollectionUI: no catalogue entry for " + engine::EnumToString(character.characterName));
    return;
  }
  if (nameChamp) nameChamp->SetText(entry->Name);
  for (std::size_t i = 0; i < starChamp.size(); ++i) {
    // Sprite 0 is for earned stars and sprite 1 for the rest: a rating of 3 with five images gives
    // three of the first and two of the second. An index past the end of stars leaves the image
    // unchanged.
    const std::size_t pick = static_cast<int>(i) < entry->characterIcon.starRating ? 0 : 1;
    if (starChamp[i] && pick < stars.size()) starChamp[i]->SetSprite(stars[pick]);
  }
  if (classIcon) classIcon->SetSprite(std::string_view(entry->cardSkillClassInfo.classIcon));
  const CharacterStatsManager* statsManager = CharacterStatsManager::Instance();
  const Stats* stats = statsManager ? statsManager->DictCharacterStats().TryGet(character.characterName) : nullptr;
  // Stats come from a separate manager, not from the catalogue. When they are missing an error is
  // logged, and the hero's model is still built.
  if (stats != nullptr) {
    if (txtHealth) txtHealth->SetText(GameUtils::ToStatValue(stats->health));
    if (txtAttack) txtAttack->SetText(GameUtils::ToStatValue(stats->attack));
    if (txtDef) txtDef->SetText(GameUtils::ToStatValue(stats->defense));
  } else {
    engine::Debug::LogError("Missing character in statManager " + engine::EnumToString(character.characterName));
  }
  // Remembered only after the catalogue lookup succeeded, so a hero that was not found is looked
  // up again on the next selection.
  _playerCharacter = character;
  if (_playerModel) engine::Object::Destroy(_playerModel.get());
  // Cleared at once, because the return on a missing template below would otherwise keep a
  // reference to the destroyed model.
  _playerModel = nullptr;
  const engine::GameObject* original = engine::Templates::Get(entry->Prefab);
  engine::GameObject* model = original ? engine::Instantiate(original, charcterPos.get()) : nullptr;
  if (model == nullptr) return;
  // With no local rotation, the model takes its facing from charcterPos, its parent.
  model->transform().SetLocalRotation(engine::Quaternion::identity());
  // The layer is changed on the new instance, so the shared template keeps its own.
  MoveMeshesToLayer(*model, engine::LayerMask::NameToLayer(kFigureLayer));
  _playerModel = model;
}

}  // namespace OrvaneTeam
