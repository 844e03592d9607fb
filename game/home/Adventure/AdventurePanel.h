#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class PlayerInfoUI;
class EnvironmentConfig;
class PlayerStorageDataEntity;

// The home scene's main screen: the journey's title and backdrop, coins, gems, energy with its countdown, the
// player widget, the start button and one button per feature of the hub. It also closes the home scene when the
// energy manager reports that a run has been started, whoever started it.
class AdventurePanel : public Panel {
 public:
  engine::Ref<engine::Image> bgEnvironment;
  engine::Ref<engine::Text> txtJourneyName;
  engine::Ref<engine::Button> StartBtn;
  engine::Ref<engine::GameObject> arrowSquad;
  engine::Ref<engine::Button> SquadBtn, settingBtn, AvatarButton, ClearBtn, MileStoneBtn, eventBtn, marketBtn, mintBtn,
      questBtn, clanBtn, leaderBoardBtn, travelBtn, inventoryBtn, event7DayBtn, walletBtn, mailBtn, tasksBtn;
  engine::Ref<engine::Text> coinCountText, gemCountText, energyTxt, energyTxtBtn, timeCountDown;
  engine::Ref<PlayerInfoUI> infoUI;
  std::shared_ptr<EnvironmentConfig> environmentConfig;
  std::shared_ptr<PlayerStorageDataEntity> storageData;

  static constexpr const char* kScreenName = "main_menu";

  void UpdateCharacterInTeam();
  void UpdateEnergyUI();
  void PanelContentUpdate();
  void UpdateInfo();
  void OnStartBt();
  bool HaveChampionInTeam() const;
  void UpdateCountdownTimer(float timeLeft);
  void StartGame();
  void OnForgeBtnClick();
  void OnIdleBtnClick();

  // The title of a journey level: "N. <landscape>" and, from the second round of landscapes, a Roman numeral.
  static std::string JourneyTitle(int journeyLevel, const EnvironmentConfig& config);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> LoadJourneyData(engine::Ref<AdventurePanel> self);
  static engine::Task<void> LoadUserClanData();
  static engine::Task<void> LoadWalletInfo();
  engine::Routine CloseScene(int scene, float time);
  void Click(const std::string& subSource);

  int _energyChanged = 0, _gameStart = 0, _countdown = 0;
  bool _subscribed = false;
};

}  // namespace OrvaneTeam
