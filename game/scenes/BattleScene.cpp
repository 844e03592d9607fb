/*
 * Builds the battle scene's objects in code from the loaded layout: camera, shared managers if
 * absent, squad spawner, hero places and corners. PlayerData::battleInfo then picks one of two
 * ways. With it, a CombatRunSquad is put over the spawner and the journey adds its objects;
 * without it, a WaveFight gets the layout's waves, the monster places and a canvas for the health
 * bars. RegisterBattleScene ties this builder to the scene name and registers the combat
 * templates.
 */
#include "scenes/BattleScene.h"

#include "combat/Actor/CombatLayers.h"
#include "combat/Battle/BattleSceneLayout.h"
#include "combat/Battle/PlayerControl.h"
#include "combat/Battle/WaveFight.h"
#include "combat/Stats/CharacterStatsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "foundation/SceneManager/SceneNames.h"
#include "journey/JourneyScene.h"
#include "journey/Squad/CombatRunSquad.h"
#include "templates/CombatTemplates.h"

namespace OrvaneTeam {

namespace {

using engine::GameObject;

void BuildBattle(engine::Scene& scene) {
  // A layout that cannot be loaded is replaced by a default-constructed one, so building goes on.
  const BattleSceneLayout layout = BattleSceneLayout::Load().value_or(BattleSceneLayout{});

  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0.0f, 8.0f, -12.0f});
  camera->transform().SetEulerAngles({30.0f, 0.0f, 0.0f});
  camera->AddComponent<engine::Camera>();

  // A scene started on its own (tests, tools) brings what the start-up scene would have provided.
  // The pool outlives the scene, as the start-up scene's does: the pool facade keeps it for the whole run.
  if (!ObjectPoolExt::Pool()) {
    GameObject* poolObject = GameObject::Create("ObjectPool");
    ObjectPoolExt::Init(poolObject->AddComponent<ObjectPool>());
    engine::DontDestroyOnLoad(poolObject);
  }
  if (!CharacterStatsManager::Instance()) GameObject::Create("CharacterStatsManager")->AddComponent<CharacterStatsManager>();

  GameObject* places = GameObject::Create("Places");
  GameObject* squadObject = GameObject::Create("PlayerControl");
  auto* squad = squadObject->AddComponent<PlayerControl>();
  // Only player actors enter the spawner's database, each paired with its enum name as text.
  for (const auto& spec : CombatActorSpecs())
    if (spec.isPlayerActor) squad->database.push_back({spec.characterName, std::string(engine::EnumName(spec.characterName))});
  // The spawner's placeEnemy list receives the hero places here, in layout order.
  for (std::size_t i = 0; i < layout.heroPlaces.size(); ++i) {
    GameObject* place = GameObject::Create("HeroPlace" + std::to_string(i), &places->transform());
    place->transform().SetPosition(BattleSceneLayout::ToVector(layout.heroPlaces[i]));
    squad->placeEnemy.emplace_back(&place->transform());
  }

  GameObject* corners = GameObject::Create("Corners");
  for (std::size_t i = 0; i < layout.corners.size(); ++i) {
    GameObject* corner = GameObject::Create("Corner" + std::to_string(i), &corners->transform());
    corner->SetLayer(CombatLayers::Corner());
    corner->transform().SetPosition(BattleSceneLayout::ToVector(layout.corners[i]));
    corner->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
  }

  // Started for a run (the journey start stored its days), the run owns the squad; started without one
  // (tests, benchmarks, tools), the scene fights its own waves.
  if (PlayerData::battleInfo) {
    // Added before the journey's objects, so code that looks up a RunSquad can find it from then
    // on. Setting playerControl after AddComponent works because CombatRunSquad::Awake does not
    // read it and the other methods tolerate an unset spawner.
    squadObject->AddComponent<CombatRunSquad>()->playerControl = squad;
    AddJourneyObjects(scene);
    return;
  }

  GameObject* popup = GameObject::Create("HealthPopup");
  popup->AddComponent<engine::RectTransform>();
  popup->AddComponent<engine::Canvas>();
  auto* fight = GameObject::Create("WaveFight")->AddComponent<WaveFight>();
  fight->waves = layout.waves;
  fight->healthPopup = &popup->transform();
  // Reached only without a run: the return above keeps the monster places, the waves and the bar
  // canvas out of a run's scene.
  for (std::size_t i = 0; i < layout.monsterPlaces.size(); ++i) {
    GameObject* place = GameObject::Create("MonsterPlace" + std::to_string(i), &places->transform());
    place->transform().SetPosition(BattleSceneLayout::ToVector(layout.monsterPlaces[i]));
    fight->monsterPlaces.emplace_back(&place->transform());
  }
}

}  // namespace

void RegisterBattleScene() {
  RegisterCombatTemplates();
  engine::SceneManager::Register(SceneNames::Battle, BuildBattle);
}

}  // namespace OrvaneTeam
