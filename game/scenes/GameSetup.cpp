#include "scenes/GameSetup.h"

#include "backend/ABTest/ABService.h"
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

const LaunchOptions& GameSetup::Options() { return Stored(); }
void GameSetup::SetOptions(LaunchOptions options) { Stored() = std::move(options); }

}  // namespace OrvaneTeam
