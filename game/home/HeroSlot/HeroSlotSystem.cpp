/*
 * Fills the hero catalogue if it is empty, registers the component with HeroSlotExt and hooks
 * scene loading, then undoes the hook and the registration on destroy.
 */
#include "home/HeroSlot/HeroSlotSystem.h"

#include "engine/core/Scene.h"
#include "home/HeroSlot/HeroSlotExt.h"
#include "templates/HeroesTemplates.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void HeroSlotSystem::Awake() {
  if (characterDatabaseOs.objectsData.empty())
    if (auto catalogue = ObjectsDatabaseOs::ReadFromContent()) characterDatabaseOs = std::move(*catalogue);
  HeroSlotExt::Register(this);
  _sceneLoaded = engine::SceneManager::sceneLoaded() += [](engine::Scene&, engine::LoadSceneMode) {
    if (HUDSystem* hud = HUDSystem::Existing()) AddHeroesPanelSources(*hud);
  };
  _subscribed = true;
}

void HeroSlotSystem::OnDestroy() {
  // The token exists only after Awake has subscribed, so a component destroyed earlier removes
  // nothing.
  if (_subscribed) engine::SceneManager::sceneLoaded() -= _sceneLoaded;
  HeroSlotExt::Unregister(this);
}

}  // namespace OrvaneTeam
