/*
 * Drives the home screen: it draws the journey, currencies, energy and team state, and opens the
 * feature panels. Awake takes a shared pointer to the player state, which the refresh methods
 * read, and starts loading the journey title and backdrop. Start wires the buttons and subscribes
 * to the energy manager, whose events redraw the energy and the countdown. Starting a run is a
 * round trip: the button asks the manager, and the manager's start event brings control back to
 * StartGame, which fades the music and loads the next scene. OnDestroy removes the subscriptions.
 */
#include "home/Adventure/AdventurePanel.h"

#include <cmath>
#include <cstdio>

#include "backend/Analystic/AnalyticsManager.h"
#include "backend/Endpoints/WalletBackendApi.h"
#include "combat/Stats/CharacterStatsManager.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Config/GameData.h"
#include "foundation/Config/JourneyConfigEntity.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Loaders/DataLoader.h"
#include "foundation/Utils/GameUtils.h"
#include "guild/GuildEntry.h"
#include "home/Adventure/MarketPanel.h"
#include "home/Adventure/PlayerInfoUI.h"
#include "home/Squad/SetupTeamPanel.h"
#include "home/Idle/IdleFeaturePanel.h"
#include "home/Account/LeaderBoardPanel.h"
#include "home/Account/Login7DaysPanel.h"
#include "home/Account/MintPanel.h"
#include "home/Account/PlayerInfoPopupUI.h"
#include "home/Account/SettingPanel.h"
#include "home/Account/TestNetPanel.h"
#include "home/Account/WalletInfoPanel.h"
#include "items/Dungeon/DungeonPanel.h"
#include "items/Forge/ForgePanel.h"
#include "items/Inventory/InventoryPanel.h"
#include "items/Quests/QuestPanel.h"
#include "ui_shell/Panel.h"
#include "items/CurrencyExt.h"
#include "journey/Events/EventsManager.h"
#include "journey/Rooms/EnvironmentConfig.h"
#include "templates/AccountTemplates.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {
namespace {
// Callers that use the returned panel test it for null first.
template <class X>
X* Open() {
  return HUDSystem::Instance()->Show<X>(ShowType::KeepCurrent, true);
}
}  // namespace

std::string AdventurePanel::JourneyTitle(int journeyLevel, const EnvironmentConfig& config) {
  // Levels count from 1 and the landscapes from 0, four to a round: level 6 gives index 1. Level 0
  // gives -1, which ends in an empty title.
  const int index = (journeyLevel - 1) % 4;
  const EnvironmentData* data = index < 0 ? nullptr : config.Find(static_cast<EnvironmentType>(index));
  if (data == nullptr || config.Data.empty()) return "";
  std::string title = std::to_string(journeyLevel) + ". " + data->EnvironmentName;
  // Counts the completed rounds by the size of the landscape list. With four entries, level 4
  // gives 0 and no numeral, while level 6 gives 1 and a title such as "6. <name> II".
  const int cycle = (journeyLevel - 1) / static_cast<int>(config.Data.size());
  if (cycle >= 1) title += " " + GameUtils::ToRoman(cycle + 1);
  return title;
}

void AdventurePanel::Awake() {
  Panel::Awake();
  // Must come before the calls below, which read this pointer. It shares the record rather than
  // copying it, so later changes inside the record are seen here.
  storageData = PlayerData::storageData;
  Forget(LoadJourneyData(this));
  UpdateCharacterInTeam();
  if (infoUI) infoUI->UpdatePlayerInfo();
}

// Takes a Ref instead of running as a member, because the panel can be destroyed while the
// configuration loads.
engine::Task<void> AdventurePanel::LoadJourneyData(engine::Ref<AdventurePanel> self) {
  AdventurePanel* panel = self.get();
  if (panel == nullptr || !panel->storageData) co_return;
  const int level = panel->storageData->JourneyLevel;
  auto config = co_await DataLoader::LoadAndParseJson<JourneyConfigEntity>(EventsManager::JourneyConfigKey(level), true);
  // The raw pointer from before the wait may be stale, so it is fetched again and tested. From the
  // loaded configuration only the error matters here: a level whose configuration fails to load
  // keeps its present title and backdrop.
  panel = self.get();
  if (panel == nullptr || !config.ErrorMessage.empty()) co_return;
  const int index = (level - 1) % 4;
  const EnvironmentData* data = panel->environmentConfig && index >= 0
                                    ? panel->environmentConfig->Find(static_cast<EnvironmentType>(index))
                                    : nullptr;
  // Reached for a level below 1, for a panel without an environment configuration and for a
  // landscape the configuration lacks.
  if (data == nullptr) {
    engine::Debug::LogError("Missing config for enviroment");
    co_return;
  }
  if (panel->txtJourneyName) panel->txtJourneyName->SetText(JourneyTitle(level, *panel->environmentConfig));
  if (panel->bgEnvironment)
    if (auto sprite = engine::ContentStore::ReadSprite(data->mapIcon)) panel->bgEnvironment->SetSprite(*sprite);
}

void AdventurePanel::Start() {
  Panel::Start();
  // A first setting from the team alone; UpdateEnergyUI at the end of Start sets it again with the
  // energy counted in.
  if (StartBtn) StartBtn->SetInteractable(HaveChampionInTeam());
  // The account screens the feature buttons open.
  AddAccountPanelSources(*HUDSystem::Instance());
  engine::Ref<AdventurePanel> self(this);
  // Wires one button and skips it when the scene has none. The action receives the panel through
  // the Ref at click time, so a click that arrives after the panel is gone does nothing.
  auto bind = [&](engine::Ref<engine::Button>& button, auto action) {
    if (button) button->onClick().AddListener([self, action] {
      if (AdventurePanel* p = self.get()) action(*p);
    });
  };
  bind(StartBtn, [](AdventurePanel& p) { p.OnStartBt(); });
  bind(SquadBtn, [](AdventurePanel& p) { Open<SetupTeamPanel>(); p.Click("squad_team"); });
  bind(settingBtn, [](AdventurePanel& p) { Open<SettingPanel>(); p.Click("setting"); });
  bind(AvatarButton, [](AdventurePanel& p) { Open<PlayerInfoPopupUI>(); p.Click("avatar"); });
  bind(eventBtn, [](AdventurePanel& p) { Open<DungeonPanel>(); p.Click("dungeon"); });
  bind(questBtn, [](AdventurePanel& p) { Open<QuestPanel>(); p.Click("quest"); });
  bind(leaderBoardBtn, [](AdventurePanel& p) { Open<LeaderBoardPanel>(); p.Click("leaderboard"); });
  bind(inventoryBtn, [](AdventurePanel& p) { Open<InventoryPanel>(); p.Click("inventory"); });
  bind(event7DayBtn, [](AdventurePanel& p) {
    // Opened from the hub, the login panel may be dismissed by a tap; the flag is set here, on
    // this way of opening it.
    if (Panel* login = Open<Login7DaysPanel>()) login->tapToHide = true;
    p.Click("daily_login");
  });
  bind(travelBtn, [](AdventurePanel& p) { Open<IdleFeaturePanel>(); p.Click("travel"); });
  bind(marketBtn, [](AdventurePanel& p) { Open<MarketPanel>(); p.Click("market"); });
  bind(mintBtn, [](AdventurePanel& p) { Open<MintPanel>(); p.Click("mint"); });
  bind(clanBtn, [](AdventurePanel& p) {
    Forget(LoadUserClanData());
    p.Click("clan");
  });
  bind(walletBtn, [](AdventurePanel& p) {
    Forget(LoadWalletInfo());
    p.Click("connect_wallet");
  });
  bind(ClearBtn, [](AdventurePanel&) { Open<ClearPanel>(); });
  bind(MileStoneBtn, [](AdventurePanel&) { Open<MileStonePanel>(); });

  if (CharacterStatsManager* stats = CharacterStatsManager::Instance()) stats->InitContext();
  if (EnergyManager* energy = EnergyManager::GetInstance()) {
    energy->decreaseEnergy = false;
    // The returned handles are kept because OnDestroy needs them to remove exactly these handlers.
    _energyChanged = energy->OnEnergyChanged += [self] {
      if (self) self->UpdateEnergyUI();
    };
    _gameStart = energy->OnGameStart += [self] {
      if (self) self->StartGame();
    };
    _countdown = energy->OnCountdownUpdated += [self](float timeLeft) {
      if (self) self->UpdateCountdownTimer(timeLeft);
    };
    _subscribed = true;
  }
  UpdateEnergyUI();
}

// Redraws on enabling, so amounts that changed while the panel was disabled are brought up to
// date.
void AdventurePanel::OnEnable() {
  PanelContentUpdate();
}

void AdventurePanel::OnDestroy() {
  EnergyManager* energy = EnergyManager::GetInstance();
  // Without a subscription the handles are still 0 and belong to no handler, so nothing may be
  // removed with them.
  if (!_subscribed || energy == nullptr) return;
  energy->OnEnergyChanged -= _energyChanged;
  energy->OnGameStart -= _gameStart;
  energy->OnCountdownUpdated -= _countdown;
}

bool AdventurePanel::HaveChampionInTeam() const {
  if (!storageData) return false;
  // One filled slot is enough. Slot records also exist for empty places, so the name is tested
  // rather than the size of the table.
  for (const auto& [slot, data] : storageData->listPlayerHeroSlots)
    if (data.characterName != CharacterName::None) return true;
  return false;
}

void AdventurePanel::UpdateCharacterInTeam() {
  const bool hasHero = HaveChampionInTeam();
  const int energy = storageData ? storageData->Energy : 0;
  // Starting needs both a hero and the energy for one journey, whereas the arrow to the squad
  // button depends on the team alone: a full team without energy gets a disabled button and no
  // arrow.
  if (StartBtn) StartBtn->SetInteractable(hasHero && energy >= GameData::energyEachStartJourney);
  if (arrowSquad) arrowSquad->SetActive(!hasHero);
}

void AdventurePanel::UpdateEnergyUI() {
  const int energy = storageData ? storageData->Energy : 0;
  EnergyManager* manager = EnergyManager::GetInstance();
  if (energyTxt) {
    char buffer[32];
    // Pads the current value to two digits but not the maximum: 7 of 30 reads "07/30". Without a
    // manager the maximum shows as 0.
    std::snprintf(buffer, sizeof buffer, "%02d/%d", energy, manager ? manager->MaxEnergy : 0);
    energyTxt->SetText(buffer);
  }
  // The red warning uses its own fixed limit: 4 is red and 5 is white, whatever a journey costs.
  if (energyTxtBtn) energyTxtBtn->SetColor(energy < 5 ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1));
  UpdateCharacterInTeam();
}

void AdventurePanel::UpdateCountdownTimer(float timeLeft) {
  if (!timeCountDown) return;
  EnergyManager* manager = EnergyManager::GetInstance();
  // With full energy there is nothing to wait for, so the label is hidden; the next update below
  // the maximum shows it again.
  if (manager == nullptr || manager->Energy() >= manager->MaxEnergy) {
    timeCountDown->gameObject().SetActive(false);
    return;
  }
  timeCountDown->gameObject().SetActive(true);
  // The label stays active but blank at zero, until an update brings a new time or full energy.
  if (timeLeft <= 0) {
    timeCountDown->SetText("");
    return;
  }
  const int seconds = static_cast<int>(std::floor(timeLeft));
  char buffer[16];
  // Whole seconds are split into minutes and seconds: 125.7 is floored to 125 and reads "02:05".
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
  timeCountDown->SetText(buffer);
}

void AdventurePanel::PanelContentUpdate() {
  if (storageData) {
    if (coinCountText)
      for (const auto& currency : storageData->currencies)
        if (currency.id == CurrencyId::coin) coinCountText->SetText(currency.amount.ToString());
    if (travelBtn) travelBtn->gameObject().SetActive(storageData->JourneyLevel > 0);
  }
  if (gemCountText) gemCountText->SetText(std::to_string(CurrencyExt::Amount(CurrencyId::gem)));
  UpdateEnergyUI();
  if (infoUI) infoUI->UpdatePlayerInfo();
}

void AdventurePanel::UpdateInfo() {
  if (infoUI) infoUI->UpdatePlayerInfo();
}

// Sends a request and nothing more; leaving the scene waits for the manager's start event. The
// click is reported whether or not the request is accepted.
void AdventurePanel::OnStartBt() {
  // The energy manager refuses a second start while one is in flight or accepted.
  if (EnergyManager* energy = EnergyManager::GetInstance())
    energy->TryStartGame(BattleInfo(BattleMode::Journey, DungeonType::Treasure, 0));
  Click("start_journey");
}

void AdventurePanel::StartGame() {
  // The half-second fade fits inside the one-second wait of CloseScene, so the music is out before
  // the scene changes.
  if (SoundManager* sound = SoundManager::GetInstance()) sound->StopMusicFade(0.5f);
  StartRoutine(CloseScene(3, 1.0f));
}

engine::Routine AdventurePanel::CloseScene(int scene, float time) {
  // The closing animation runs as a routine of the HUD while this one waits, so the delay has to
  // cover it.
  if (HUDSystem* hud = HUDSystem::Existing()) hud->StartRoutine(hud->OpenAnim(false));
  co_await engine::WaitForSeconds{time};
  engine::SceneManager::LoadScene(scene);
}

void AdventurePanel::OnForgeBtnClick() { Open<ForgePanel>(); }
void AdventurePanel::OnIdleBtnClick() { Open<IdleFeaturePanel>(); }

void AdventurePanel::Click(const std::string& subSource) {
  if (auto* analytics = Tessmor::AnalyticsManager::Instance()) analytics->SendButtonClick(kScreenName, subSource);
}

engine::Task<void> AdventurePanel::LoadUserClanData() { co_await GuildEntry::OpenGuild(); }

// Asks first and opens the panel afterwards, so a failed request leaves the player on the home
// screen. A successful answer without a record still opens the panel, and InitData then changes
// nothing.
engine::Task<void> AdventurePanel::LoadWalletInfo() {
  auto [ok, info] = co_await WalletBackendApi::GetWalletInfo();
  if (!ok) {
    engine::Debug::LogError("LoadWalletInfo: Some thing error");
    co_return;
  }
  if (WalletInfoPanel* panel = Open<WalletInfoPanel>()) panel->InitData(info);
}

}  // namespace OrvaneTeam
