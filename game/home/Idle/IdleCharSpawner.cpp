/*
 * Rebuilds the row of travel models on every enable: it reads the home map's pooled figures, hides
 * its own models, then shows one model for each active figure it can match to a template. Models
 * stay in mapCharPool and are reused by hero name, so a new one is made only when no hidden model
 * of that hero is left. The home map has to place its squad first, because inactive figures are
 * passed over.
 */
#include "home/Idle/IdleCharSpawner.h"

#include "combat/Actor/ActorController.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "home/Idle/IdleCharController.h"
#include "home/Map/CharacterInventory.h"

namespace OrvaneTeam {
void IdleCharSpawner::OnEnable() { InstantiateTeam(); }

void IdleCharSpawner::InstantiateTeam() {
  std::vector<engine::GameObject*> figures;
  if (CharacterInventory* map = CharacterInventory::instance())
    for (const auto& figure : map->mapObjectPool) figures.push_back(figure.get());
  InstantiateTeam(figures);
}

void IdleCharSpawner::InstantiateTeam(const std::vector<engine::GameObject*>& squadModels) {
  // Hiding every model first is what frees them for reuse, since the pool search below accepts
  // only inactive ones.
  for (auto& model : mapCharPool)
    if (model) model->gameObject().SetActive(false);
  std::size_t i = 0;
  for (engine::GameObject* figure : squadModels) {
    if (figure == nullptr || !figure->activeSelf()) continue;
    const auto* actor = figure->GetComponent<ActorController>();
    if (actor == nullptr) continue;
    // The index moves on only after a model is shown, so a skipped figure leaves no gap: if the
    // second of three figures has no template, the first and third take positions 0 and 1.
    if (i >= placeInMap.size()) break;
    const CharacterName name = actor->characterName;
    const std::string templateKey = idleData.GetCharByName(name);
    engine::GameObject* prototype = templateKey.empty() ? nullptr : engine::Templates::Get(templateKey);
    if (prototype == nullptr) continue;
    IdleCharController* model = nullptr;
    for (auto& pooled : mapCharPool)
      if (pooled && pooled->characterName == name && !pooled->gameObject().activeSelf()) {
        model = pooled.get();
        break;
      }
    if (model == nullptr) {
      engine::GameObject* made = engine::Instantiate(prototype, &transform());
      model = made->GetComponent<IdleCharController>();
      if (model == nullptr) model = made->AddComponent<IdleCharController>();
      model->characterName = name;
      // The new model joins the pool hidden and is shown only once its position, turn and scale
      // are set. Its characterName is the key by which later passes find it.
      made->SetActive(false);
      mapCharPool.emplace_back(model);
    }
    engine::Transform& t = model->transform();
    // A null marker leaves the model where it is, but the position still counts as used.
    if (engine::Transform* place = placeInMap[i].get()) t.SetPosition(place->position());
    t.SetRotation(engine::Quaternion::Euler({0, kModelTurn, 0}));
    t.SetLocalScale({kModelScale, kModelScale, kModelScale});
    model->gameObject().SetActive(true);
    ++i;
  }
}

}  // namespace OrvaneTeam
