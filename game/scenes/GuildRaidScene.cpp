/*
 * Builds the guild raid scene in code and registers the builder under GuildRaidInfo::kRaidScene.
 * The builder works from the bottom up: camera, shared services that are not there yet, squad
 * spawner and its places, boss anchor and HUD. The raid manager comes last, since it is handed
 * pointers to the objects made before it.
 */
#include "scenes/GuildRaidScene.h"

#include <memory>
#include <string>

#include "combat/Battle/BattleSceneLayout.h"
#include "combat/Battle/PlayerControl.h"
#include "combat/Stats/CharacterStatsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/json/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "guild/Raid/GuildRaidInfo.h"
#include "guild/Raid/GuildRaidMainPanel.h"
#include "guild/Raid/GuildRaidManager.h"
#include "templates/CombatTemplates.h"
#include "templates/GuildRaidTemplates.h"
#include "templates/UiShellTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowNotifUI.h"

namespace OrvaneTeam {
namespace {

using engine::GameObject;

// Where the boss stands, facing the squad.
constexpr engine::Vector3 kBossPlace{4.0f, 0.0f, 0.0f};

void BuildGuildRaid(engine::Scene&) {
  // A layout that cannot be loaded is replaced by a default-constructed one, so the scene still
  // gets built.
  const BattleSceneLayout layout = BattleSceneLayout::Load().value_or(BattleSceneLayout{});

  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0.0f, 8.0f, -12.0f});
  camera->transform().SetEulerAngles({30.0f, 0.0f, 0.0f});
  camera->AddComponent<engine::Camera>();

  // Started on its own (tests, tools), the scene brings what the start-up scene would have provided.
  if (!ObjectPoolExt::Pool()) {
    GameObject* poolObject = GameObject::Create("ObjectPool");
    ObjectPoolExt::Init(poolObject->AddComponent<ObjectPool>());
    // ObjectPoolExt holds this pool from Init() on, so its object is kept across scene loads;
    // otherwise unloading the scene would destroy a pool still in use.
    engine::DontDestroyOnLoad(poolObject);
  }
  if (!CharacterStatsManager::Instance()) GameObject::Create("CharacterStatsManager")->AddComponent<CharacterStatsManager>();

  // The squad first: its heroes are spawned before the raid reads the list.
  GameObject* places = GameObject::Create("Places");
  GameObject* squadObject = GameObject::Create("PlayerControl");
  auto* squad = squadObject->AddComponent<PlayerControl>();
  // Actors not marked as player actors are left out; the others are listed with their enum value
  // and its name as text.
  for (const auto& spec : CombatActorSpecs())
    if (spec.isPlayerActor) squad->database.push_back({spec.characterName, std::string(engine::EnumName(spec.characterName))});
  // Places are appended in layout order, so the squad meets them in the order of heroPlaces; an
  // empty layout adds none.
  for (std::size_t i = 0; i < layout.heroPlaces.size(); ++i) {
    GameObject* place = GameObject::Create("HeroPlace" + std::to_string(i), &places->transform());
    place->transform().SetPosition(BattleSceneLayout::ToVector(layout.heroPlaces[i]));
    squad->placeEnemy.emplace_back(&place->transform());
  }
  GameObject* bossPos = GameObject::Create("BossPos");
  bossPos->transform().SetPosition(kBossPlace);

  GameObject* popup = GameObject::Create("HealthPopup");
  popup->AddComponent<engine::RectTransform>();
  popup->AddComponent<engine::Canvas>();

  HUDSystem* hud = CreateHud();
  GameObject* notices = GameObject::Create("ShowNotifUI", &hud->transform());
  notices->AddComponent<engine::RectTransform>();
  // Looked up while the scene is being built, so "NotifLock" has to be registered by then.
  notices->AddComponent<ShowNotifUI>()->NotifLock = engine::Templates::Get("NotifLock");
  BuildGuildRaidDisplay(hud->transform());

  auto* manager = GameObject::Create("GuildRaidManager")->AddComponent<GuildRaidManager>();
  // Without a readable catalogue the manager keeps the characterDatabase it was constructed with.
  if (auto catalogue = ObjectsDatabaseOs::ReadFromContent())
    manager->characterDatabase = std::make_shared<const ObjectsDatabaseOs>(std::move(*catalogue));
  // These fields are filled after AddComponent has returned, so code that runs during that call
  // cannot count on them.
  manager->bossPos = &bossPos->transform();
  manager->healthPopup = &popup->transform();
  manager->playerControl = squad;
}

}  // namespace

void RegisterGuildRaidScene() {
  RegisterGuildRaidTemplates();
  engine::SceneManager::Register(GuildRaidInfo::kRaidScene, BuildGuildRaid);
}

}  // namespace OrvaneTeam
