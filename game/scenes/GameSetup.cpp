/*
 * Prepares the process for the game: it fills the engine's scene and template registries, holds
 * the launch options, and carries out an application restart. A restart takes two steps. Restart()
 * resets the in-memory state, destroys the persistent scene's root objects and raises a flag; the
 * end-of-frame system added by InstallRestartHandler() then sees the flag and loads scene 0.
 * Without that system Restart() would tear things down and load nothing.
 */
#include "scenes/GameSetup.h"

#include "backend/ABTest/ABService.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/StaticRegistry.h"
#include "engine/time/Runtime.h"
#include "engine/log/Debug.h"
#include "foundation/Contexts/MainContext.h"
#include "scenes/BattleScene.h"
#include "scenes/GameScenes.h"
#include "scenes/GuildRaidScene.h"
#include "templates/ChoiceTemplates.h"
#include "templates/AccountTemplates.h"
#include "templates/BattleHudTemplates.h"
#include "templates/GearTemplates.h"
#include "templates/GuildTemplates.h"
#include "templates/HubTemplates.h"
#include "templates/HeroesTemplates.h"
#include "templates/InventoryTemplates.h"
#include "templates/JourneyTemplates.h"
#include "templates/MiniGameTemplates.h"
#include "templates/RunEndTemplates.h"
#include "templates/TalentTemplates.h"
#include "templates/TutorialTemplates.h"
#include "templates/ShopTemplates.h"
#include "templates/UiShellTemplates.h"

namespace OrvaneTeam {
namespace {
LaunchOptions& Stored() {
  static LaunchOptions options;
  return options;
}
}  // namespace

// RegisterGameScenes() stays first, because a restart loads scene 0 and counts on the bootstrap
// holding that index.
void GameSetup::RegisterAll() {
  RegisterGameScenes();
  RegisterBattleScene();
  RegisterGuildRaidScene();
  RegisterUiShellTemplates();
  RegisterJourneyTemplates();
  RegisterMiniGameTemplates();
  RegisterRunEndTemplates();
  RegisterGuildTemplates();
  RegisterAccountTemplates();
  RegisterTalentTemplates();
  RegisterHubTemplates();
  RegisterChoiceTemplates();
  RegisterHeroesTemplates();
  RegisterInventoryTemplates();
  RegisterGearTemplates();
  RegisterBattleHudTemplates();
  RegisterShopTemplates();
  RegisterTutorialTemplates();
  // The data templates' group follows the economy A/B variant.
  Tessmor::ABService::InstallDataLoaderVariant();
}

namespace {
bool& RestartPending() {
  static bool pending = false;
  return pending;
}
// Drops a restart still waiting when the statics are reset, so that it cannot load a scene in
// whatever runs next.
const engine::StaticResetHook kResetRestart{[] { RestartPending() = false; }};
}  // namespace

void GameSetup::InstallRestartHandler() {
  engine::Application::SetRestartHandler([] { Restart(); });
  // The first scene loads at the end of a frame, so the old managers are gone before the new ones wake.
  engine::Runtime::RegisterSystem(engine::Runtime::Phase::EndOfFrame, [] {
    if (!RestartPending()) return;
    // Cleared before the load, so one request gives one load; several Restart() calls within a
    // frame also collapse into one.
    RestartPending() = false;
    engine::SceneManager::LoadScene(0);
  });
}

void GameSetup::Restart() {
  engine::Debug::Log("Restart: the first scene loads again");
  // What a new process would not have: the completed start-up and the local save read into memory.
  MainContext::ResetForNewProcess();
  Tessmor::UserDataLoader::SetLocalSaveLoaded(false);
  if (engine::Scene* persistent = engine::World::Get().persistentScene()) {
    for (engine::GameObject* root : persistent->GetRootGameObjects()) engine::Object::Destroy(root);
  }
  RestartPending() = true;
}

// Until SetOptions() runs, this yields empty strings and no quit time. SetOptions() assigns into
// the same object, so references taken earlier see the new values.
const LaunchOptions& GameSetup::Options() { return Stored(); }
void GameSetup::SetOptions(LaunchOptions options) { Stored() = std::move(options); }

}  // namespace OrvaneTeam
