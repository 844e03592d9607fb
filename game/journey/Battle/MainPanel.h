#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "journey/Catalogue/CharacterRarities.h"
#include "combat/Stats/CharacterName.h"
#include "foundation/Singletons/SingletonBehavior.h"
#include "foundation/UpdateTime/IOnUpdateSecond.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class EventsManager;
class RaidManager;
class LevelSystem;
class ActorController;
class ChampClassIcons;
class RageSkillActiveUI;

enum class StartButtonState : int32_t { Normal = 0, Fighting = 1, Running = 2 };

// The battle scene's HUD: the Next button that moves the run from day to day and shows what the run is doing,
// the game-speed and settings buttons, the party level (a level-up offers a skill choice), the collected-coin
// counter with its flying-coin burst, the hero status cards and the rage-skill banner.
class MainPanel : public SingletonBehavior<MainPanel>, public IOnUpdateSecond {
 public:
  std::map<CharacterRarities, engine::Sprite> raritySprites;
  engine::Ref<engine::Button> NextBtn, SettingBtn, xSpeedBtn;
  engine::Ref<engine::Text> xSpeedTxt;
  engine::Sprite btnFightingSprite;
  engine::Sprite btnNormalSprite;
  engine::Ref<engine::Text> nextBtnTxt;
  engine::Ref<EventsManager> eventsManager;
  engine::Ref<RaidManager> raidManager;
  engine::Ref<engine::Text> levelTxt;
  engine::Ref<engine::Image> fillLevel;
  LevelSystem* levelSystem = nullptr;
  std::string notifChanpUIPrefab;
  engine::Ref<engine::Transform> contentChampUI;
  std::shared_ptr<ChampClassIcons> chamClassIcon;
  engine::Ref<RageSkillActiveUI> skillActiveUI;
  engine::Ref<engine::GameObject> coinCurrency;
  engine::Ref<engine::Image> coinImage;
  engine::Ref<engine::Text> coinText;
  engine::Ref<engine::RectTransform> UIVFXContainer;
  std::string coinVFXPrefab;
  int coinCount = 25;
  float explosionRadius = 240;
  engine::Ref<engine::RectTransform> coinCounterRect;
  engine::Tween moveCoinCounter;
  int coinExplodeCount = 0;
  int SpeedCount = 0;

  static constexpr int kSpeedUnlockLevel = 4;
  static constexpr float kNormalSpeed = 1.2f;
  static constexpr float kFastSpeed = 2.4f;
  static constexpr float kCounterShownX = -156;
  static constexpr float kCounterHiddenX = 90;
  static constexpr const char* kWelcomeText = "Welcome to the Vivizev!!!\r\nLet the journey begin.";

  StartButtonState _buttonStartState = StartButtonState::Normal;
  std::string _currentStartString;
  int dotCount = 0;
  bool isEndEvent = true;

  EventsManager* _EventsManager() const { return eventsManager.get(); }

  void OnNextBtn();
  void MoveToNextRoom();
  void SetNextButtonState(bool interactable, const std::string& buttonText, StartButtonState startButtonState,
                          bool isActive);
  void CheckEventForBtn(bool hasEndEvent);
  void OnUpdateSecond() override;

  void SetLevelSystem(LevelSystem* ls);
  void SetLevelNumber(int number);
  void SetEXPBarSize(float targetFill);
  void LevelSystem_OnExperienceChanged();
  void LevelSystem_OnLevelChanged();
  void OnXspeedBtn();
  void OnSettingBtn();
  // The game speed after `taps` taps of the speed button in a scene, and its label.
  static float SpeedForTaps(int taps);
  static std::string SpeedLabel(float timeScale);

  void StartSpawnChampionUI();
  void SpawnChamps();
  bool CreateUIbaseTeam(ActorController* c, int index);
  void ShowRageSkillActive(CharacterName characterName);

  // Makes the burst's coins; false when none flies (their last-made coin would count the burst as landed).
  bool ExplodeCoins();
  // Slides the coin counter in and counts it up to the run's collected coins.
  void UpdateCoinUISequence();
  void ExplodeCoinsVFX();
  void RunCoinCounter();
  engine::Vector3 GetLocalPosition(engine::Vector3 worldPos) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Image> _startBtnImage;
  int _expHandle = 0;
  int _levelHandle = 0;
  int _shownCoins = 0;
  std::vector<engine::Ref<ActorController>> _cardedHeroes;
  void CoinLanded(bool lastOfBurst);
  // The first tutorial journey's welcome message.
  void ShowWelcome();
};

}  // namespace OrvaneTeam
